// The CAN matrix as a DBC file.
#ifndef COMMANDS_DRAVEL_MATRIX_DBC_WRITER_HPP
#define COMMANDS_DRAVEL_MATRIX_DBC_WRITER_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "commands/dravel_matrix/can_matrix.hpp"

namespace vorlane::matrix {

/// The IPDUs that share one CAN identifier: one DBC frame.
struct frame_group {
  std::uint32_t can_id = 0;          ///< the identifier
  std::vector<std::size_t> ipdus;    ///< indexes into can_matrix::ipdus, in CPU order
  bool multiplexed = false;          ///< data-ID format: the first byte selects the IPDU
};

/// The frames of the matrix in the order their identifiers first occur
/// among the IPDUs.
std::vector<frame_group> frame_groups(const can_matrix& matrix);

/// The name of the node's NM frame: "NM_" and the node's name, with "_"
/// appended while an IPDU has that name.
std::string nm_frame_name(const can_matrix& matrix);

/// The IPDU whose identifier is the node's NM identifier, or null: the NM
/// frame then is left out.
const matrix_ipdu* ipdu_on_nm_identifier(const can_matrix& matrix);

/// The DBC text: one node (BU_) named after the CPU; a frame (BO_) per CAN
/// identifier with its IPDUs' signals in Motorola byte order; the NM frame;
/// the attribute definitions and values (see dbc_attributes.hpp).
std::string dbc_text(const can_matrix& matrix);

}  // namespace vorlane::matrix

#endif
