// Comparing the configured IPDUs with the DBC file's frames of a node.
#include "commands/dravel_matrix/matrix_check.hpp"

#include <algorithm>

#include "commands/dravel_matrix/dbc_import.hpp"
#include "vorlane/generated_text.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::matrix {

namespace {

// Three digits suit the identifiers up to 0x7FF.
std::string hex(std::uint32_t value) {
  std::string text = "0x";
  append_hex(text, value, 3, false);
  return text;
}

/// The frame an IPDU is: "0x310" or "0x310, DATAID 18".
std::string frame_text(const matrix_ipdu& ipdu) {
  // The identifier is written in hexadecimal and the data ID in decimal.
  std::string text = hex(ipdu.can_id);
  if (ipdu.data_id_format) text += ", DATAID " + std::to_string(ipdu.data_id);
  return text;
}

/// True when the two describe the same frame (identifier and data ID).
bool same_frame(const matrix_ipdu& a, const matrix_ipdu& b) {
  // A data-ID frame never equals a plain one, even on the same identifier. The data ID is compared
  // only when both have one, so its value in a plain IPDU has no influence.
  if (a.can_id != b.can_id || a.data_id_format != b.data_id_format) return false;
  return !a.data_id_format || a.data_id == b.data_id;
}

/// A number of the DBC file's defaults (BA_DEF_DEF_), 0 without one.
std::uint32_t default_number(const dbc_database& db, const char* name) {
  // A missing default and one that is no unsigned number both give 0. A larger number is clamped
  // before the cast, which would otherwise cut 0x100000000 down to 0.
  const auto found = db.defaults.find(name);
  if (found == db.defaults.end()) return 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(dbc_unsigned(found->second).value_or(0), 0xFFFFFFFFu));
}

}  // namespace

// Walks the configured IPDUs first and then the DBC frames left unmatched. The result is the
// number of warnings given, 0 when both sides agree.
unsigned check_matrix(const can_matrix& matrix, const dbc_database& db, const std::string& node,
                      const std::string& dbc_name) {
  (void)dbc_name;
  const std::vector<imported_ipdu> expected = ipdus_of_node(db, node, true);
  // Parallel to the expected IPDUs: an entry turns true once a configured IPDU has been paired
  // with it.
  std::vector<bool> matched(expected.size(), false);
  unsigned differences = 0;
  std::vector<std::uint32_t> dlc_compared;  // the CAN identifiers whose DLC was compared
  // Each difference goes through here, which keeps the returned count equal to the number of
  // warnings.
  auto differ = [&](const context& at, const std::string& message) {
    reporter().warning(at, message);
    ++differences;
  };
  // Values are compared as text, so both sides must be formatted alike.
  auto compare = [&](const context& at, const char* what, const std::string& name, const std::string& here,
                     const std::string& there) {
    if (here != there) differ(at, format_message("%1% of `%2%' is %3% here and %4% in the DBC file", what, name, here, there));
  };

  for (const matrix_ipdu& ipdu : matrix.ipdus) {
    // Pairing goes by identifier and data ID, not by name, so a renamed IPDU still finds its
    // frame.
    const auto found = std::find_if(expected.begin(), expected.end(),
                                    [&](const imported_ipdu& e) { return same_frame(ipdu, e.ipdu); });
    if (found == expected.end()) {
      differ(ipdu.at, format_message("frame `%1%' (%2%) is not in the DBC file", ipdu.name, frame_text(ipdu)));
      continue;
    }
    // Marked before the contents are compared: a frame that differs in detail is not also reported
    // as not configured.
    matched[static_cast<std::size_t>(found - expected.begin())] = true;
    const imported_ipdu& other = *found;
    compare(ipdu.at, "IPDUPROPERTY", ipdu.name, ipdu.sent ? "SENT" : "RECEIVED", other.ipdu.sent ? "SENT" : "RECEIVED");
    // The frame's DLC: that of its longest IPDU (a frame of data-ID IPDUs
    // carries several), compared once per frame.
    if (std::find(dlc_compared.begin(), dlc_compared.end(), ipdu.can_id) == dlc_compared.end()) {
      // With IPDUs of DLC 4 and 8 on 0x310, the 8 is compared once and reported under the first of
      // them that has a counterpart.
      dlc_compared.push_back(ipdu.can_id);
      std::uint32_t dlc = 0;
      for (const matrix_ipdu& same : matrix.ipdus)
        if (same.can_id == ipdu.can_id) dlc = std::max(dlc, same.dlc());
      compare(ipdu.at, "DLC", ipdu.name, std::to_string(dlc), std::to_string(other.frame_dlc));
    }
    if (ipdu.sent && other.ipdu.sent) {
      // In the other modes the configured period counts as 0, so a TIMEPERIOD left in such an IPDU
      // is not compared.
      const bool timed = ipdu.mode == transmission_mode::periodic || ipdu.mode == transmission_mode::mixed ||
                         ipdu.mode == transmission_mode::mixedext;
      // The frame's own cycle time comes first, then the default of the DBC file, then 0.
      const std::uint32_t cycle = other.time_period.value_or(default_number(db, "GenMsgCycleTime"));
      compare(ipdu.at, "TIMEPERIOD", ipdu.name, std::to_string(timed ? ipdu.time_period : 0), std::to_string(cycle));
    }
    for (const matrix_signal& signal : ipdu.signals) {
      // Signals are paired by name alone; a renamed one is therefore reported twice, as absent on
      // either side.
      const auto theirs = std::find_if(other.ipdu.signals.begin(), other.ipdu.signals.end(),
                                       [&](const matrix_signal& s) { return s.name == signal.name; });
      if (theirs == other.ipdu.signals.end()) {
        differ(signal.message_at, format_message("signal `%1%' is not in frame `%2%' of the DBC file", signal.name,
                                                 other.frame));
        continue;
      }
      // The position is reported at the network message and the size and initial value at the
      // message, where each is to be corrected.
      compare(signal.network_message_at, "BITPOSITION", signal.network_message, std::to_string(signal.position),
              std::to_string(theirs->position));
      compare(signal.message_at, "MESSAGESIZE", signal.name, std::to_string(signal.size), std::to_string(theirs->size));
      // The DBC value is reduced to the configured size, not to its own.
      compare(signal.message_at, "INITIALVALUE", signal.name, std::to_string(signal.initial_value),
              std::to_string(low_bits(theirs->initial_value, signal.size)));
    }
    for (const matrix_signal& theirs : other.ipdu.signals) {
      const bool configured = std::any_of(ipdu.signals.begin(), ipdu.signals.end(),
                                          [&](const matrix_signal& s) { return s.name == theirs.name; });
      if (!configured) differ(ipdu.at, format_message("signal `%1%' of the DBC file is not configured", theirs.name));
    }
  }
  // These frames have no configured object to point at, so the warning is placed at the node.
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (!matched[i]) differ(matrix.node_at, format_message("frame `%1%' of the DBC file is not configured", expected[i].frame));
  return differences;
}

}  // namespace vorlane::matrix
