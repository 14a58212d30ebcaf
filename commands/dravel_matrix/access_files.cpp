// can_com_access.h and can_com_access_check.c.
//
// A message of size S at position P touches the bytes of the range P to
// P+S-1 split at byte boundaries; the piece in byte b that starts k bits
// below the byte's most significant bit and is n bits wide holds the value
// bits that r further bits follow (r counts the bits of the later pieces).
// In the byte those bits lie from bit 7-k down to bit 8-k-n.
#include "commands/dravel_matrix/access_files.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "vorlane/generated_text.hpp"
#include "vorlane/osek/osek_output.hpp"

namespace vorlane::matrix {

// Generates two C texts from the CAN matrix: a header with shift-and-mask accessors, and a source
// that tests the bit-field macros against the frame images. Both split each signal with pieces_of
// into parts that stay within one byte, and both name the buffers through buffer_of, so the
// generated files agree on the layout. The header works on the bytes directly; the check writes
// the same pieces through the macros and compares the resulting bytes. The functions only build
// and return strings; writing them to disk is left to the caller.
const char* const access_header_name = "can_com_access.h";
const char* const access_check_name = "can_com_access_check.c";

namespace {

/// One byte's part of a message.
struct piece {
  std::uint32_t byte = 0;   ///< the data byte
  unsigned shift = 0;       ///< the piece's lowest bit within the byte (8-k-n)
  unsigned width = 0;       ///< n
  unsigned later = 0;       ///< r: value bits below this piece
};

/// The pieces of `signal`, most significant first.
std::vector<piece> pieces_of(const matrix_signal& signal) {
  // For position 4 and size 12 the first round has k = 4 and n = 4 and gives byte 0, shift 0,
  // width 4, later 8; the second starts at bit 8 and gives byte 1, shift 0, width 8, later 0. A
  // size of 0 gives no pieces.
  std::vector<piece> pieces;
  std::uint32_t at = signal.position;
  unsigned remaining = signal.size;
  while (remaining > 0) {
    const unsigned k = at % 8;
    const unsigned n = std::min(8 - k, remaining);
    remaining -= n;
    pieces.push_back({at / 8, 8 - k - n, n, remaining});
    at += n;
  }
  return pieces;
}

/// The C type that holds `size` bits.
const char* type_of(std::uint32_t size) {
  // The C standard promises at least 32 bits for unsigned long and at least 64 for unsigned long
  // long, so the wider fields fit on any target.
  if (size <= 8) return "UINT8";
  if (size <= 16) return "UINT16";
  if (size <= 32) return "unsigned long";
  return "unsigned long long";
}

std::string hex_literal(std::uint64_t value, unsigned digits) {
  std::string text = "0x";
  append_hex(text, value, digits, false);
  return text;
}

/// The buffer element of an IPDU: "api_snddata[0]".
std::string buffer_of(const matrix_ipdu& ipdu) {
  // The number counts within one direction, so a sent and a received IPDU may share it; the array
  // name tells them apart.
  return std::string(ipdu.sent ? "api_snddata[" : "api_rcvdata[") + std::to_string(ipdu.number) + "]";
}

/// The file comment.
std::string comment_of(const char* name, const char* what) {
  return std::string("/*\n * ") + name + "\n * " + osek::tool_version + " (dravel-matrix)\n *\n" + what + " */\n";
}

}  // namespace

std::string access_header(const can_matrix& matrix) {
  std::string out = comment_of(
      access_header_name,
      " * Access to every message field of the COM buffers with shifts and masks\n"
      " * on the bytes of union APIDataType, right with every compiler and byte\n"
      " * order (the bit-field macros of can_com_api.h rely on the compiler's\n"
      " * allocation of bit-fields). Bit position 0 is the most significant bit\n"
      " * of data byte 0; a field holds its value with the most significant bit\n"
      " * first.\n");
  out += "#ifndef CAN_COM_ACCESS_H\n#define CAN_COM_ACCESS_H\n\n#include \"can_com_api.h\"\n";
  for (const matrix_ipdu& ipdu : matrix.ipdus) {
    const std::string buffer = buffer_of(ipdu);
    out += "\n/* " + ipdu.name + ": " + buffer + " */\n";
    for (const matrix_signal& signal : ipdu.signals) {
      const std::string type = type_of(signal.size);
      const std::vector<piece> pieces = pieces_of(signal);
      out += "\n/* " + signal.name + ": " + std::to_string(signal.size) + " bit(s) at position " +
             std::to_string(signal.position) + " */\n";
      out += "static inline " + type + " " + signal.name + "_get(void)\n{\n\t" + type + " can_com_access_v = 0;\n";
      for (const piece& p : pieces) {
        const std::string byte = buffer + ".byte[" + std::to_string(p.byte) + "]";
        // The byte is cast to the field's type before the left shift; otherwise it would be
        // shifted as an int, too narrow for the upper pieces of a long field. With the 12-bit
        // field at position 4, the low four bits of byte 0 go up by 8 and byte 1 fills the rest.
        out += "\tcan_com_access_v |= (" + type + ")((" + type + ")((" + byte + " >> " + std::to_string(p.shift) + ") & " +
               hex_literal((1u << p.width) - 1, 2) + "u) << " + std::to_string(p.later) + ");\n";
      }
      out += "\treturn can_com_access_v;\n}\n";
      out += "static inline void " + signal.name + "_set(" + type + " can_com_access_v)\n{\n";
      for (const piece& p : pieces) {
        const std::string byte = buffer + ".byte[" + std::to_string(p.byte) + "]";
        // The mask marks the piece's bits in place, and its complement keeps the neighbouring
        // fields of the byte: width 2 at shift 1 gives 0x06, so the setter retains the bits of
        // 0xF9.
        const unsigned mask = ((1u << p.width) - 1) << p.shift;
        // Value bits above the field's size are dropped, because the pieces together pick out just
        // the low bits of the argument.
        out += "\t" + byte + " = (UINT8)((" + byte + " & " + hex_literal(~mask & 0xFFu, 2) + "u) | (((can_com_access_v >> " +
               std::to_string(p.later) + ") & " + hex_literal((1u << p.width) - 1, 2) + "u) << " +
               std::to_string(p.shift) + "));\n";
      }
      out += "}\n";
    }
  }
  out += "\n#endif\t/* ! CAN_COM_ACCESS_H */\n";
  return out;
}

// Builds one block per IPDU: save the buffer, clear it, write the initial values through the
// macros, compare, restore, and only then return on a difference. The images are indexed from 0
// and the result counts from 1, which leaves 0 free for success.
std::string access_check_source(const can_matrix& matrix) {
  std::string out = comment_of(
      access_check_name,
      " * can_com_access_check() writes the initial value of every message through\n"
      " * the bit-field macros of can_com_api.h and compares the bytes with the\n"
      " * frame images of can_com_table.c. It returns 0 when all agree, so the\n"
      " * macros are safe with this compiler and target; otherwise the number of\n"
      " * the first IPDU whose bytes differ (see the list below): use the\n"
      " * accessors of can_com_access.h instead. The buffers keep their contents.\n");
  out += "#include \"can_cmn.h\"\n#include \"can_com_def.h\"\n#include \"can_com_api.h\"\n\n";
  out += "int can_com_access_check(void);\n\n";
  // Without IPDUs the image table would have zero elements, which standard C does not allow, so
  // the table and its helper are left out and the check just returns 0.
  if (!matrix.ipdus.empty()) {
    out += "/* The frame images, by IPDU number. */\nstatic const UINT8 can_com_access_images[" +
           std::to_string(matrix.ipdus.size()) + "][8] = {\n";
    for (std::size_t i = 0; i < matrix.ipdus.size(); ++i) {
      const matrix_ipdu& ipdu = matrix.ipdus[i];
      out += "\t{ ";
      for (std::size_t b = 0; b < 8; ++b) out += (b != 0 ? ", " : "") + hex_literal(ipdu.image[b], 2);
      out += " },\t/* " + std::to_string(i + 1) + ": " + ipdu.name + " */\n";
    }
    out += "};\n\n";
    out += "/* 1 when the bytes differ from the image. */\n"
           "static int can_com_access_differs(const union APIDataType *can_com_access_d, const UINT8 *can_com_access_m)\n{\n"
           "\tint can_com_access_k;\n\tfor (can_com_access_k = 0; can_com_access_k < 8; ++can_com_access_k) {\n"
           "\t\tif (can_com_access_d->byte[can_com_access_k] != can_com_access_m[can_com_access_k]) return 1;\n\t}\n"
           "\treturn 0;\n}\n\n";
  }
  out += "int can_com_access_check(void)\n{\n";
  if (!matrix.ipdus.empty()) out += "\tunion APIDataType can_com_access_saved;\n\tint can_com_access_i;\n\tint can_com_access_bad;\n";
  for (std::size_t n = 0; n < matrix.ipdus.size(); ++n) {
    const matrix_ipdu& ipdu = matrix.ipdus[n];
    const std::string buffer = buffer_of(ipdu);
    out += "\n\t/* " + std::to_string(n + 1) + ": " + ipdu.name + " */\n";
    out += "\tcan_com_access_saved = " + buffer + ";\n";
    // All eight bytes are cleared, so bits that no message covers compare as 0 and old buffer
    // contents cannot cause a difference.
    out += "\tfor (can_com_access_i = 0; can_com_access_i < 8; ++can_com_access_i) " + buffer + ".byte[can_com_access_i] = 0;\n";
    // The data ID is not among the signals, so it is written straight into byte 0; otherwise that
    // byte would stay 0 and differ from an image that holds the ID.
    if (ipdu.data_id_format) out += "\t" + buffer + ".byte[0] = " + hex_literal(ipdu.data_id, 2) + ";\n";
    for (const matrix_signal& signal : ipdu.signals) {
      const std::vector<piece> pieces = pieces_of(signal);
      for (std::size_t k = 0; k < pieces.size(); ++k) {
        const piece& p = pieces[k];
        // A message within one byte uses its plain name; one that crosses a byte boundary uses
        // NAME_1, NAME_2 and so on, counted from the most significant piece. This must match the
        // names of the macros in can_com_api.h.
        const std::string member = pieces.size() == 1 ? signal.name : signal.name + "_" + std::to_string(k + 1);
        // An initial value of 0xABC in the 12-bit field at position 4 gives 0xA for the first
        // piece (shifted by 8, four bits kept) and 0xBC for the second.
        const std::uint64_t bits = (low_bits(signal.initial_value, signal.size) >> p.later) & ((1u << p.width) - 1);
        out += "\t" + member + " = " + hex_literal(bits, 2) + ";\n";
      }
    }
    out += "\tcan_com_access_bad = can_com_access_differs(&" + buffer + ", can_com_access_images[" + std::to_string(n) + "]);\n";
    // Restore before the return below, so that a failed comparison also leaves the buffer as it
    // was.
    out += "\t" + buffer + " = can_com_access_saved;\n";
    out += "\tif (can_com_access_bad) return " + std::to_string(n + 1) + ";\n";
  }
  out += "\treturn 0;\n}\n";
  return out;
}

}  // namespace vorlane::matrix
