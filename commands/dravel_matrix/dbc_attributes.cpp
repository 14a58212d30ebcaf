// The IPDU attributes of the DBC files of dravel-matrix and their values.
#include "commands/dravel_matrix/dbc_attributes.hpp"

namespace vorlane::matrix {

// The position of a name is its value in the DBC: ipdu_attribute_value writes the mode's number as
// the enumerator index, and the import casts the index of one of the first four names back to a
// transmission_mode. A changed order would swap modes in both directions.
const char* const send_type_names[5] = {"Spontaneous", "Cyclic", "CyclicAndSpontaneous", "CyclicAndOnChange",
                                        "NoMsgSendType"};

// The list is built at the first call and lives until the program ends, so the returned reference
// may be kept. Enumerators stand in index order: ipdu_attribute_value writes positions, not names,
// so "FALSE" must stay at 0 and "TRUE" at 1, and the length rules must follow
// data_length_rule_names.
const std::vector<ipdu_attribute_definition>& ipdu_attributes() {
  static const std::vector<ipdu_attribute_definition> list{
      {ipdu_attribute::name, "DravelIpdu", "DravelIpduName", attribute_kind::text, {}},
      {ipdu_attribute::order, "DravelOrder", "DravelIpduOrder", attribute_kind::integer, {}},
      {ipdu_attribute::size_in_bits, "DravelSizeInBits", "DravelIpduSizeInBits", attribute_kind::integer, {}},
      {ipdu_attribute::send_type, "GenMsgSendType", "DravelIpduSendType", attribute_kind::enumeration,
       {send_type_names[0], send_type_names[1], send_type_names[2], send_type_names[3], send_type_names[4]}},
      {ipdu_attribute::cycle_time, "GenMsgCycleTime", "DravelIpduCycleTime", attribute_kind::integer, {}},
      {ipdu_attribute::start_delay, "GenMsgStartDelayTime", "DravelIpduStartDelayTime", attribute_kind::integer, {}},
      {ipdu_attribute::use_snd_interval, "DravelUseSndInterval", "DravelIpduUseSndInterval",
       attribute_kind::enumeration, {"FALSE", "TRUE"}},
      {ipdu_attribute::timeout, "DravelTimeout", "DravelIpduTimeout", attribute_kind::integer, {}},
      {ipdu_attribute::first_timeout, "DravelFirstTimeout", "DravelIpduFirstTimeout", attribute_kind::integer, {}},
      {ipdu_attribute::dlc_size_over, "DravelDlcSizeOver", "DravelIpduDlcSizeOver", attribute_kind::enumeration,
       {data_length_rule_names[0], data_length_rule_names[1], data_length_rule_names[2], data_length_rule_names[3]}},
      {ipdu_attribute::dlc_size_under, "DravelDlcSizeUnder", "DravelIpduDlcSizeUnder", attribute_kind::enumeration,
       {data_length_rule_names[0], data_length_rule_names[1], data_length_rule_names[2], data_length_rule_names[3]}},
  };
  return list;
}

std::optional<std::string> ipdu_attribute_value(const matrix_ipdu& ipdu, ipdu_attribute which) {
  const bool timed = ipdu.mode == transmission_mode::periodic || ipdu.mode == transmission_mode::mixed ||
                     ipdu.mode == transmission_mode::mixedext;
  // Mixed and mixedext count as both timed and event, so such a sent IPDU gets a cycle time, a
  // start delay and a send interval flag; periodic gets the first two, direct the last.
  const bool event = ipdu.mode == transmission_mode::direct || ipdu.mode == transmission_mode::mixed ||
                     ipdu.mode == transmission_mode::mixedext;
  switch (which) {
    case ipdu_attribute::name: return "\"" + ipdu.name + "\"";
    case ipdu_attribute::order: return std::nullopt;  // the writer knows the place
    case ipdu_attribute::size_in_bits: return std::to_string(ipdu.size_in_bits);
    case ipdu_attribute::send_type:
      // A received IPDU has no send type here; for a sent one the number is an index into
      // send_type_names, so 1 reads as "Cyclic".
      if (!ipdu.sent) return std::nullopt;
      return std::to_string(static_cast<unsigned>(ipdu.mode));
    case ipdu_attribute::cycle_time:
      if (!ipdu.sent || !timed) return std::nullopt;
      return std::to_string(ipdu.time_period);
    case ipdu_attribute::start_delay:
      if (!ipdu.sent || !timed) return std::nullopt;
      return std::to_string(ipdu.time_offset);
    case ipdu_attribute::use_snd_interval:
      if (!ipdu.sent || !event) return std::nullopt;
      return ipdu.use_snd_interval ? "1" : "0";
    // Unlike the first timeout, this one is written for sent and received IPDUs alike.
    case ipdu_attribute::timeout: return std::to_string(ipdu.timeout);
    case ipdu_attribute::first_timeout:
      if (ipdu.sent) return std::nullopt;
      return std::to_string(ipdu.first_timeout);
    case ipdu_attribute::dlc_size_over:
      if (ipdu.sent) return std::nullopt;
      return std::to_string(ipdu.dlc_size_over);
    case ipdu_attribute::dlc_size_under:
      if (ipdu.sent) return std::nullopt;
      return std::to_string(ipdu.dlc_size_under);
  }
  // Reached for a value that is no enumerator, since each case above returns.
  return std::nullopt;
}

}  // namespace vorlane::matrix
