// The attributes that dravel-matrix writes into a DBC file and reads back
// from one: the usual ones of the DBC world (cycle time, start delay, send
// type, signal start value, the OSEK NM ones) and the tool's own, which
// carry what a DBC cannot say otherwise (SIZEINBITS, timeouts, DLC rules,
// the send interval, the order and names of the IPDUs).
//
// An IPDU's attributes are frame attributes (BO_). In a multiplexed frame
// (IPDUs in the data-ID format sharing one CAN identifier) the frame
// attributes give the values of its first IPDU; another IPDU whose value
// differs carries its own as a signal attribute (SG_, the signal form of the
// name) on each of its signals.
#ifndef COMMANDS_DRAVEL_MATRIX_DBC_ATTRIBUTES_HPP
#define COMMANDS_DRAVEL_MATRIX_DBC_ATTRIBUTES_HPP

#include <optional>
#include <string>
#include <vector>

#include "commands/dravel_matrix/can_matrix.hpp"

namespace vorlane::matrix {

namespace dbc_names {
constexpr const char* start_value = "GenSigStartValue";        ///< SG_: INITIALVALUE (raw)
constexpr const char* network_message = "DravelNetworkMessage";  ///< SG_ STRING: the NETWORKMESSAGE's name
constexpr const char* nm_message = "NmMessage";                ///< BO_ ENUM "no","yes": the NM frame
constexpr const char* nm_node = "NmNode";                      ///< BU_ ENUM "no","yes": the node takes part in NM
constexpr const char* nm_station = "NmStationAddress";         ///< BU_ HEX: SOURCEID
constexpr const char* nm_base = "NmBaseAddress";               ///< global HEX: the first identifier of the NM window
constexpr const char* nm_count = "NmMessageCount";             ///< global INT: identifiers in the NM window
constexpr const char* data_id_signal = "DATAID";               ///< the multiplexor signal of a data-ID frame
constexpr const char* no_node = "Vector__XXX";                 ///< the node name of a DBC for "no node"
}  // namespace dbc_names

/// The value type of an attribute.
enum class attribute_kind { integer, text, enumeration };

/// One attribute of an IPDU.
enum class ipdu_attribute {
  name,              ///< DravelIpdu: the IPDU's name
  order,             ///< DravelOrder: the IPDU's place among the node's IPDUs
  size_in_bits,      ///< DravelSizeInBits: SIZEINBITS
  send_type,         ///< GenMsgSendType: the transmission mode (sent)
  cycle_time,        ///< GenMsgCycleTime: TIMEPERIOD (PERIODIC, MIXED, MIXEDEXT)
  start_delay,       ///< GenMsgStartDelayTime: TIMEOFFSET (PERIODIC, MIXED, MIXEDEXT)
  use_snd_interval,  ///< DravelUseSndInterval: USESNDINTERVAL (DIRECT, MIXED, MIXEDEXT)
  timeout,           ///< DravelTimeout: TIMEOUT
  first_timeout,     ///< DravelFirstTimeout: FIRSTTIMEOUT (received)
  dlc_size_over,     ///< DravelDlcSizeOver: DLCSIZEOVER (received)
  dlc_size_under,    ///< DravelDlcSizeUnder: DLCSIZEUNDER (received)
};

/// How an IPDU attribute is declared and named.
struct ipdu_attribute_definition {
  ipdu_attribute which;                 ///< the attribute
  const char* frame_name;               ///< its name as a frame attribute
  const char* signal_name;              ///< its name as a signal attribute (multiplexed IPDUs)
  attribute_kind kind;                  ///< its value type
  std::vector<const char*> enumerators; ///< the enumerators of an ENUM
};

/// Every IPDU attribute, in the order they are written.
const std::vector<ipdu_attribute_definition>& ipdu_attributes();

/// The send types of GenMsgSendType, indexed like transmission_mode (the last for none).
extern const char* const send_type_names[5];

/// The value of `which` for `ipdu` as the DBC writes it (a decimal number,
/// an enumerator index, or a quoted text), or nothing where the attribute
/// does not apply to the IPDU (a first timeout of a sent IPDU).
std::optional<std::string> ipdu_attribute_value(const matrix_ipdu& ipdu, ipdu_attribute which);

}  // namespace vorlane::matrix

#endif
