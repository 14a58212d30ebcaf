// From a DBC file to the OIL objects of one node's frames.
#ifndef COMMANDS_DRAVEL_MATRIX_DBC_IMPORT_HPP
#define COMMANDS_DRAVEL_MATRIX_DBC_IMPORT_HPP

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/dravel_matrix/can_matrix.hpp"
#include "commands/dravel_matrix/dbc_reader.hpp"

namespace vorlane::matrix {

/// One IPDU of a node as a DBC file describes it: the values, and which of
/// them the file gives (what it does not give is left to the
/// implementation's defaults).
struct imported_ipdu {
  matrix_ipdu ipdu;                                  ///< the values (no image, no number)
  std::string frame;                                 ///< the DBC frame's name
  context at;                                        ///< the frame's line
  std::uint32_t frame_dlc = 0;                       ///< the frame's DLC as the file gives it
  std::optional<std::uint32_t> timeout;              ///< DravelTimeout
  std::optional<std::uint32_t> first_timeout;        ///< DravelFirstTimeout
  std::optional<std::uint32_t> time_period;          ///< GenMsgCycleTime
  std::optional<std::uint32_t> time_offset;          ///< GenMsgStartDelayTime
  std::optional<unsigned> dlc_size_over;             ///< DravelDlcSizeOver
  std::optional<unsigned> dlc_size_under;            ///< DravelDlcSizeUnder
  std::optional<bool> use_snd_interval;              ///< DravelUseSndInterval
  std::vector<bool> initial_given;                   ///< per signal: GenSigStartValue given
  std::vector<context> signal_at;                    ///< per signal: its line
};

/// The IPDUs of the frames that `node` sends or receives, signals in
/// ascending position. A frame or signal that a configuration cannot hold
/// is an error naming it, or, with `skip_unsupported`, left out with a
/// warning. The IPDUs keep the order the DBC file gives them (DravelOrder),
/// else the file's own.
std::vector<imported_ipdu> ipdus_of_node(const dbc_database& db, const std::string& node, bool skip_unsupported);

/// The OIL fragment of `ipdus`: a comment with the receive identifiers for
/// CANDRV's RCVCANID, then each IPDU object followed by its NETWORKMESSAGE
/// and MESSAGE objects.
std::string oil_fragment(const std::vector<imported_ipdu>& ipdus, const std::string& node, const std::string& source);

/// ipdus_of_node, then oil_fragment.
std::string import_text(const dbc_database& db, const std::string& node, bool skip_unsupported,
                        const std::string& source);

}  // namespace vorlane::matrix

#endif
