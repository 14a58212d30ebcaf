// Portable accessors of the message fields and the check of the union's
// bit-field macros.
#ifndef COMMANDS_DRAVEL_MATRIX_ACCESS_FILES_HPP
#define COMMANDS_DRAVEL_MATRIX_ACCESS_FILES_HPP

#include <string>

#include "commands/dravel_matrix/can_matrix.hpp"

namespace vorlane::matrix {

/// "can_com_access.h".
extern const char* const access_header_name;
/// "can_com_access_check.c".
extern const char* const access_check_name;

/// can_com_access.h: for every message a static inline NAME_get() and
/// NAME_set(value) that read and write its bits in the IPDU's buffer
/// (the union's byte view) with shifts and masks.
std::string access_header(const can_matrix& matrix);

/// can_com_access_check.c: can_com_access_check(), which writes every
/// message's initial value through the union's macros and compares the
/// bytes with the frame images; it returns the first IPDU (counted from 1
/// in the order of the union's members) whose bytes differ, 0 when all agree.
std::string access_check_source(const can_matrix& matrix);

}  // namespace vorlane::matrix

#endif
