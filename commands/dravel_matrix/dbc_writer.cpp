// Writing the CAN matrix as a DBC file.
#include "commands/dravel_matrix/dbc_writer.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "commands/dravel_matrix/dbc_attributes.hpp"

namespace vorlane::matrix {

namespace {

/// The largest raw value of `size` bits, as decimal text.
std::string max_raw(std::uint32_t size) { return std::to_string(low_bits(~std::uint64_t{0}, size)); }

/// The definition text of an attribute of `kind` ("INT 0 2147483647", ...).
std::string definition_of(attribute_kind kind, const std::vector<const char*>& enumerators) {
  switch (kind) {
    case attribute_kind::integer: return "INT 0 2147483647";
    case attribute_kind::text: return "STRING";
    case attribute_kind::enumeration: break;
  }
  // Only an enumeration gets here. The enumerators "no" and "yes" give ENUM "no","yes", the form
  // that the reader's definition_type takes.
  std::string text = "ENUM ";
  for (std::size_t i = 0; i < enumerators.size(); ++i) {
    if (i != 0) text += ',';
    text += '"';
    text += enumerators[i];
    text += '"';
  }
  return text;
}

/// The default of an attribute of `kind` for BA_DEF_DEF_.
std::string default_of(attribute_kind kind, const std::vector<const char*>& enumerators) {
  switch (kind) {
    case attribute_kind::integer: return "0";
    case attribute_kind::text: return "\"\"";
    case attribute_kind::enumeration: break;
  }
  // Written as quoted text and not as an index. The list must not be empty, as front() has no
  // check.
  return std::string("\"") + enumerators.front() + "\"";
}

/// The value of `which` for the IPDU at `index` of the matrix.
std::optional<std::string> value_of(const can_matrix& matrix, std::size_t index, ipdu_attribute which) {
  // The order is not stored in the IPDU: it is the IPDU's place in the matrix, written so that the
  // import can restore it even though the frames are grouped by identifier here.
  if (which == ipdu_attribute::order) return std::to_string(index);
  return ipdu_attribute_value(matrix.ipdus[index], which);
}

/// One signal line.
void write_signal(std::string& out, const matrix_signal& signal, const std::string& mux, const std::string& receiver) {
  // Signals are written as Motorola and unsigned (@0+) with factor 1 and offset 0, so the physical
  // range equals the raw one, [0|255] for 8 bits. `mux` brings its own trailing blank: "m3 " gives
  // "Name m3 : " and an empty one gives "Name : ".
  out += " SG_ " + signal.name + " " + mux + ": " + std::to_string(dbc_start_bit(signal.position)) + "|" +
         std::to_string(signal.size) + "@0+ (1,0) [0|" + max_raw(signal.size) + "] \"\" " + receiver + "\n";
}

}  // namespace

std::vector<frame_group> frame_groups(const can_matrix& matrix) {
  std::vector<frame_group> groups;
  std::map<std::uint32_t, std::size_t> by_id;
  for (std::size_t i = 0; i < matrix.ipdus.size(); ++i) {
    const matrix_ipdu& ipdu = matrix.ipdus[i];
    // groups.size() is the index that a new group is about to get; for an identifier already seen,
    // emplace keeps the old index. IPDUs with the identifiers 5, 7, 5 give the groups {0, 2} and
    // {1}, in order of first appearance. No group is ever empty, which the calls of front() in
    // dbc_text depend on.
    const auto [it, added] = by_id.emplace(ipdu.can_id, groups.size());
    if (added) groups.push_back({ipdu.can_id, {}, ipdu.data_id_format});
    groups[it->second].ipdus.push_back(i);
  }
  return groups;
}

std::string nm_frame_name(const can_matrix& matrix) {
  std::string name = "NM_" + matrix.node;
  auto taken = [&](const std::string& candidate) {
    return std::any_of(matrix.ipdus.begin(), matrix.ipdus.end(),
                       [&](const matrix_ipdu& ipdu) { return ipdu.name == candidate; });
  };
  while (taken(name)) name += '_';
  return name;
}

// Does not look at nm.present; dbc_text tests that before it calls this.
const matrix_ipdu* ipdu_on_nm_identifier(const can_matrix& matrix) {
  for (const matrix_ipdu& ipdu : matrix.ipdus)
    if (ipdu.can_id == matrix.nm.own_id) return &ipdu;
  return nullptr;
}

std::string dbc_text(const can_matrix& matrix) {
  using namespace dbc_names;
  const std::string& node = matrix.node;
  const std::vector<frame_group> groups = frame_groups(matrix);
  // When an IPDU already uses the network management identifier, no frame of its own is written
  // for it: a second BO_ with that identifier would be refused by read_dbc as defined twice.
  const bool nm_frame = matrix.nm.present && ipdu_on_nm_identifier(matrix) == nullptr;

  std::string out =
      "VERSION \"\"\n\n\n"
      "NS_ :\n\tNS_DESC_\n\tCM_\n\tBA_DEF_\n\tBA_\n\tVAL_\n\tCAT_DEF_\n\tCAT_\n\tFILTER\n\tBA_DEF_DEF_\n\tEV_DATA_\n"
      "\tENVVAR_DATA_\n\tSGTYPE_\n\tSGTYPE_VAL_\n\tBA_DEF_SGTYPE_\n\tBA_SGTYPE_\n\tSIG_TYPE_REF_\n\tVAL_TABLE_\n"
      "\tSIG_GROUP_\n\tSIG_VALTYPE_\n\tSIGTYPE_VALTYPE_\n\tBO_TX_BU_\n\tBA_DEF_REL_\n\tBA_REL_\n\tBA_DEF_DEF_REL_\n"
      "\tBU_SG_REL_\n\tBU_EV_REL_\n\tBU_BO_REL_\n\tSG_MUL_VAL_\n\n"
      "BS_:\n\n";
  out += "BU_: " + node + "\n\n\n";

  // Frames and signals.
  for (const frame_group& group : groups) {
    // IPDUs that share an identifier become one BO_ named after the first of them. Its DLC is the
    // largest in the group: with 4 and 8 bytes the frame gets 8. The node is the transmitter as
    // soon as one of them is sent.
    const matrix_ipdu& first = matrix.ipdus[group.ipdus.front()];
    bool any_sent = false;
    bool any_received = false;
    std::uint32_t dlc = 0;
    for (std::size_t index : group.ipdus) {
      any_sent = any_sent || matrix.ipdus[index].sent;
      any_received = any_received || !matrix.ipdus[index].sent;
      dlc = std::max(dlc, matrix.ipdus[index].dlc());
    }
    out += "BO_ " + std::to_string(group.can_id) + " " + first.name + ": " + std::to_string(dlc) + " " +
           (any_sent ? node : std::string(no_node)) + "\n";
    // The selector signal comes first, marked "M", and the signals of each IPDU then carry "m"
    // with that IPDU's data_id. The node receives the selector if at least one IPDU of the group
    // is received.
    if (group.multiplexed) {
      const matrix_signal mux{data_id_signal, "", 0, 8, 0, {}, {}};
      write_signal(out, mux, "M ", any_received ? node : std::string(no_node));
    }
    for (std::size_t index : group.ipdus) {
      const matrix_ipdu& ipdu = matrix.ipdus[index];
      const std::string mux = group.multiplexed ? "m" + std::to_string(ipdu.data_id) + " " : "";
      // The file describes the single node of the matrix, so the other side is unknown: a sent
      // signal gets the placeholder as receiver, a received one gets the node.
      for (const matrix_signal& signal : ipdu.signals)
        write_signal(out, signal, mux, ipdu.sent ? std::string(no_node) : node);
    }
    out += "\n";
  }
  if (nm_frame)
    out += "BO_ " + std::to_string(matrix.nm.own_id) + " " + nm_frame_name(matrix) + ": " +
           std::to_string(matrix.nm.dlc) + " " + node + "\n\n";
  out += "\n";

  // Attribute definitions and defaults.
  std::string defaults;
  auto define = [&](const std::string& object, const std::string& name, const std::string& definition,
                    const std::string& default_value) {
    // The definition goes straight to the output while its default is held back, so that all
    // BA_DEF_ lines come before the first BA_DEF_DEF_. An empty object makes a network-wide
    // attribute and must not leave a second blank.
    out += "BA_DEF_ " + object + (object.empty() ? "" : " ") + "\"" + name + "\" " + definition + ";\n";
    defaults += "BA_DEF_DEF_ \"" + name + "\" " + default_value + ";\n";
  };
  // A frame without a send type sends nothing of its own (a received one).
  auto default_value = [](const ipdu_attribute_definition& a) {
    return a.which == ipdu_attribute::send_type ? std::string("\"") + send_type_names[4] + "\""
                                                : default_of(a.kind, a.enumerators);
  };
  for (const ipdu_attribute_definition& a : ipdu_attributes())
    define("BO_", a.frame_name, definition_of(a.kind, a.enumerators), default_value(a));
  // Each IPDU attribute is defined again under a signal name, because a frame attribute holds one
  // value per BO_ and the further IPDUs of a multiplexed frame need their own.
  for (const ipdu_attribute_definition& a : ipdu_attributes())
    define("SG_", a.signal_name, definition_of(a.kind, a.enumerators), default_value(a));
  // The upper limit is 2^64 - 1, so start values beyond the INT limit of 2147483647 used for the
  // integer attributes still fit.
  define("SG_", start_value, "FLOAT 0 18446744073709551615", "0");
  define("SG_", network_message, "STRING", "\"\"");
  define("BO_", nm_message, "ENUM \"no\",\"yes\"", "\"no\"");
  define("BU_", nm_node, "ENUM \"no\",\"yes\"", "\"no\"");
  define("BU_", nm_station, "HEX 0 2047", "0");
  define("", nm_base, "HEX 0 2047", "0");
  define("", nm_count, "INT 0 2048", "0");
  out += defaults;

  // Attribute values: the network, the node, the frames, the signals.
  if (matrix.nm.present) {
    out += "BA_ \"" + std::string(nm_base) + "\" " + std::to_string(matrix.nm.base) + ";\n";
    out += "BA_ \"" + std::string(nm_count) + "\" " + std::to_string(matrix.nm.window_size()) + ";\n";
    // The 1 is an index into the enumerators "no","yes" and so means "yes"; the attribute on the
    // network management frame below is written the same way.
    out += "BA_ \"" + std::string(nm_node) + "\" BU_ " + node + " 1;\n";
    out += "BA_ \"" + std::string(nm_station) + "\" BU_ " + node + " " + std::to_string(matrix.nm.source_id) + ";\n";
  }
  for (const frame_group& group : groups) {
    const std::string id = std::to_string(group.can_id);
    const std::size_t first = group.ipdus.front();
    // The frame carries the values of the group's first IPDU. An attribute without a value gets no
    // line, which leaves it at its BA_DEF_DEF_ default.
    for (const ipdu_attribute_definition& a : ipdu_attributes())
      if (const std::optional<std::string> value = value_of(matrix, first, a.which))
        out += "BA_ \"" + std::string(a.frame_name) + "\" BO_ " + id + " " + *value + ";\n";
  }
  if (nm_frame) out += "BA_ \"" + std::string(nm_message) + "\" BO_ " + std::to_string(matrix.nm.own_id) + " 1;\n";
  for (const frame_group& group : groups) {
    const std::string id = std::to_string(group.can_id);
    const std::size_t first = group.ipdus.front();
    for (std::size_t index : group.ipdus) {
      const matrix_ipdu& ipdu = matrix.ipdus[index];
      for (const matrix_signal& signal : ipdu.signals) {
        const std::string prefix = "\" SG_ " + id + " " + signal.name + " ";
        out += "BA_ \"" + std::string(start_value) + prefix + std::to_string(signal.initial_value) + ";\n";
        out += "BA_ \"" + std::string(network_message) + prefix + "\"" + signal.network_message + "\";\n";
        // The first IPDU's values already stand on the frame, so its signals need only the start
        // value and the network message.
        if (index == first) continue;
        // A further IPDU of a multiplexed frame: its values that differ from
        // the frame's.
        for (const ipdu_attribute_definition& a : ipdu_attributes()) {
          const std::optional<std::string> value = value_of(matrix, index, a.which);
          // Repeated on every signal of the IPDU, so each of them carries the difference. With a
          // value of 10 on the frame and 20 here, each signal gets a line with 20; with 10 here,
          // none is written. The order differs between any two IPDUs and is therefore written each
          // time.
          if (value && value != value_of(matrix, first, a.which))
            out += "BA_ \"" + std::string(a.signal_name) + prefix + *value + ";\n";
        }
      }
    }
  }
  return out;
}

}  // namespace vorlane::matrix
