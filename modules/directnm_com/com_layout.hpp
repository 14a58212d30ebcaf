// The bit layout of the fields of an IPDU: how the fields that MESSAGE and
// NETWORKMESSAGE objects place into an IPDU are gathered, the eight-byte
// initial image of the CAN frame, and the bit-field members and access
// macros of the IPDU's structure in the API header.
//
// Bit numbering: the data of an IPDU is 64 bits; position 0 is the most
// significant bit of data byte 0, position 8 the most significant bit of
// byte 1, and so on. A field of size S at position P occupies P to P+S-1 and
// holds its value with the most significant bit at P (big-endian).
#ifndef MODULES_DIRECTNM_COM_COM_LAYOUT_HPP
#define MODULES_DIRECTNM_COM_COM_LAYOUT_HPP

#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::osek::directnm_com {

class oil_ipdu;

/// What the layout reads of an IPDU.
struct layout_frame {
  std::string name;                  ///< the IPDU's name
  std::uint32_t direction = 0;       ///< 0 sent, 1 received
  std::uint32_t message_format = 0;  ///< 0 CANID format, 1 data-ID format (first byte is the data ID)
  std::uint32_t data_id = 0;         ///< the data ID (one byte in the frame)
  std::uint32_t size_in_bits = 0;    ///< SIZEINBITS (the frame has 64 data bits)
  long number = 0;                   ///< the IPDU's number among the sent or the received IPDUs
};

/// One field of an IPDU.
struct layout_entry {
  std::uint32_t bit_position = 0;    ///< BITPOSITION of the NETWORKMESSAGE
  std::string network_message_name;  ///< name of the NETWORKMESSAGE
  std::string message_name;          ///< name of the MESSAGE that refers to it
  std::uint32_t size = 0;            ///< MESSAGESIZE of that MESSAGE, in bits
  std::uint64_t initial_value = 0;   ///< INITIALVALUE of that MESSAGE
};

/// One bit-field member of an IPDU's structure.
struct layout_member {
  std::string name;        ///< member name
  unsigned width = 0;      ///< bits, 1 to 8
  bool is_message = false; ///< false for filler members (reserved1, reserved2, ...)
};

/// The IPDU's structure declaration and access macros in the API header.
struct member_list {
  std::string member_text;  ///< "\tstruct {\n" ... "\t} NAME_def;\n"
  std::string macro_text;   ///< one "#define  ..." line per message member
};

/// The widths of the pieces of the bit range [from, to) split at byte
/// boundaries: each piece ends at the next multiple of 8 or at `to`.
/// Empty when `from` is not below `to`.
std::vector<unsigned> split_at_bytes(std::uint64_t from, std::uint64_t to);

/// The initial image of the frame, "{ 0x.., ... }" with eight bytes. Reports
/// a data ID that does not fit in its byte, then an overlapping field and a
/// field that ends beyond SIZEINBITS or the 64 data bits, in entry order.
std::string frame_image(const layout_frame& frame, const std::vector<layout_entry>& entries);

/// The members of the IPDU's structure, 64 bits in all. Reports an
/// overlapping field (entry order); then, for a field that ends beyond
/// SIZEINBITS, the error frame_image reports for it; then a SIZEINBITS above
/// 64 (the same message) and a field of no bit.
std::vector<layout_member> layout_members(const layout_frame& frame, const std::vector<layout_entry>& entries);

/// The structure declaration and the access macros of `members`.
member_list member_texts(const layout_frame& frame, const std::vector<layout_member>& members);

/// The fields of an IPDU ordered by bit position (equal positions keep CPU
/// order). Reports an IPDU that no NETWORKMESSAGE names, a MESSAGE whose
/// direction differs from the IPDU's, and a NETWORKMESSAGE of the IPDU that
/// no MESSAGE names.
std::vector<layout_entry> collect_layout(const oil_ipdu& ipdu);

/// The "def" entry of the IPDU's initial block: collect_layout, then
/// frame_image.
std::string build_frame_image(const oil_ipdu& ipdu);

/// The IPDU's member_text_ and macro_text_: collect_layout, then
/// layout_members and member_texts.
member_list build_member_list(const oil_ipdu& ipdu);

}  // namespace vorlane::osek::directnm_com

#endif
