// Comparing the configured frames with a DBC file.
#ifndef COMMANDS_DRAVEL_MATRIX_MATRIX_CHECK_HPP
#define COMMANDS_DRAVEL_MATRIX_MATRIX_CHECK_HPP

#include <string>

#include "commands/dravel_matrix/can_matrix.hpp"
#include "commands/dravel_matrix/dbc_reader.hpp"

namespace vorlane::matrix {

/// Compares the IPDUs of `matrix` with the frames that `node` sends or
/// receives in `db`: identifiers, data IDs, DLC, direction, every signal's
/// position, size and start value, and the cycle times. Each difference is
/// one warning at the OIL object it concerns; returns their number.
unsigned check_matrix(const can_matrix& matrix, const dbc_database& db, const std::string& node,
                      const std::string& dbc_name);

}  // namespace vorlane::matrix

#endif
