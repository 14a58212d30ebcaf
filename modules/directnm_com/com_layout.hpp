// The bit layout of the fields of an IPDU, as pure functions over the COM
// view's rows: the eight-byte initial image of the CAN frame, and the
// bit-field members and access macros of the IPDU's structure in the API
// header; with the checks that a layout makes.
//
// Bit numbering: the data of an IPDU is 64 bits; position 0 is the most
// significant bit of data byte 0, position 8 the most significant bit of
// byte 1, and so on. A field of size S at position P occupies P to P+S-1 and
// holds its value with the most significant bit at P (big-endian). In the
// data-ID format the data ID occupies byte 0.
#ifndef MODULES_DIRECTNM_COM_COM_LAYOUT_HPP
#define MODULES_DIRECTNM_COM_COM_LAYOUT_HPP

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/directnm_com/com_view.hpp"

namespace vorlane::osek::directnm_com {

class oil_ipdu;

/// The IPDU's structure declaration and access macros in the API header.
struct member_list {
  std::string member_text;  ///< "\tstruct {\n" ... "\t} NAME_def;\n"
  std::string macro_text;   ///< one "#define  ..." line per message member
};

/// The widths of the pieces of the bit range [from, to) split at byte
/// boundaries: each piece ends at the next multiple of 8 or at `to`.
/// Empty when `from` is not below `to`.
std::vector<unsigned> split_at_bytes(std::uint64_t from, std::uint64_t to);

/// The initial image of the frame of `ipdu` (its format, data ID,
/// SIZEINBITS and fields): the data ID, then each field's initial value
/// (its low MESSAGESIZE bits), the other bits 0. Reports a data ID that does
/// not fit in its byte, then an overlapping field and a field that ends
/// beyond SIZEINBITS or the 64 data bits, in field order.
std::array<std::uint8_t, 8> frame_image(const com_ipdu& ipdu);

/// The members of the structure of `ipdu` (its format, SIZEINBITS and
/// fields), 64 bits in all. Reports an overlapping field (field order);
/// then, for a field that ends beyond SIZEINBITS, the error frame_image
/// reports for it; then a SIZEINBITS above 64 (the same message) and a
/// field of no bit.
std::vector<com_member> layout_members(const com_ipdu& ipdu);

/// "{ 0x.., ... }": the eight bytes of an image as the tables write them.
std::string image_text(const std::array<std::uint8_t, 8>& image);

/// The structure declaration and the access macros of the members of
/// `ipdu` (its name, direction and number).
member_list member_texts(const com_ipdu& ipdu);

/// The fields of an IPDU object ordered by bit position (equal positions
/// keep CPU order). Reports an IPDU that no NETWORKMESSAGE names, a MESSAGE
/// whose direction differs from the IPDU's, and a NETWORKMESSAGE of the
/// IPDU that no MESSAGE names.
std::vector<com_field> collect_fields(const oil_ipdu& ipdu);

}  // namespace vorlane::osek::directnm_com

#endif
