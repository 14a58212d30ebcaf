// The frame image and the structure members of an IPDU from its ordered
// fields.
#include "modules/directnm_com/com_layout.hpp"

#include <algorithm>

#include "vorlane/generated_text.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek::directnm_com {

namespace {

/// The 64 data bits of a CAN frame.
constexpr std::uint64_t frame_bits = 64;

/// "`BITPOSITION' of `NETWORKMESSAGE' object `previous' and `field' is overlapping".
[[noreturn]] void report_overlap(const std::string& previous, const com_field& field) {
  error("`%1%' of `%2%' object `%3%' and `%4%' is overlapping", "BITPOSITION", "NETWORKMESSAGE", previous,
        field.network_message);
}

/// "attribute `SIZEINBITS' in IPDU is invalid value `n'".
[[noreturn]] void report_size_in_bits(const com_ipdu& ipdu) {
  error("attribute `%1%' in %2% is invalid value `%3%'", "SIZEINBITS", ipdu.name, ipdu.size_in_bits);
}

/// Calls `piece` (width) for each piece of the bit range [from, to) split
/// at byte boundaries, in order (split_at_bytes without the list).
template <class Piece>
void for_each_piece(std::uint64_t from, std::uint64_t to, Piece piece) {
  while (from < to) {
    const std::uint64_t end = std::min<std::uint64_t>((from / 8 + 1) * 8, to);
    piece(static_cast<unsigned>(end - from));
    from = end;
  }
}

/// The end of a field, without overflow.
std::uint64_t end_of(const com_field& field) { return std::uint64_t{field.bit_position} + field.size; }

/// Whether the frame starts with the data ID byte.
bool has_data_id(const com_ipdu& ipdu) { return ipdu.format == com_message_format::data_id; }

/// Every field ends within SIZEINBITS, and SIZEINBITS within the 64 data
/// bits of the frame; otherwise "attribute `SIZEINBITS' in IPDU is invalid
/// value `n'".
void check_sizes(const com_ipdu& ipdu) {
  for (const com_field& field : ipdu.fields)
    if (end_of(field) > ipdu.size_in_bits) report_size_in_bits(ipdu);
  if (ipdu.size_in_bits > frame_bits) report_size_in_bits(ipdu);
}

/// A field of no bit would be a bit-field member of width 0, which C cannot
/// name: "attribute `MESSAGESIZE' in MESSAGE is invalid value `0'".
void check_message_sizes(const com_ipdu& ipdu) {
  for (const com_field& field : ipdu.fields)
    if (field.size == 0)
      error("attribute `%1%' in %2% is invalid value `%3%'", "MESSAGESIZE", field.message, field.size);
}

/// The eight image bytes being filled from the most significant bit of each
/// byte downwards.
class image_builder {
public:
  /// The current bit position.
  std::uint64_t cursor() const { return cursor_; }
  /// Appends a whole byte (the data ID).
  void put_byte(std::uint32_t byte) {
    push(byte);
    cursor_ += 8;
  }
  /// Appends the `width` low bits of `bits`; they must fit in the current byte.
  void put_bits(std::uint64_t bits, unsigned width) {
    const unsigned k = static_cast<unsigned>(cursor_ % 8);
    accumulator_ += static_cast<std::uint32_t>(bits) << (8 - k - width);
    cursor_ += width;
    if (cursor_ % 8 == 0) {
      push(accumulator_);
      accumulator_ = 0;
    }
  }
  /// The finished bytes: all eight once the cursor is at the frame's end.
  const std::array<std::uint8_t, 8>& bytes() const {
    VORLANE_INVARIANT(count_ == 8);
    return bytes_;
  }

private:
  void push(std::uint32_t byte) {
    VORLANE_INVARIANT(count_ < 8);
    bytes_[count_++] = static_cast<std::uint8_t>(byte);
  }
  std::uint64_t cursor_ = 0;           ///< bits placed so far
  std::uint32_t accumulator_ = 0;      ///< the byte being filled
  std::array<std::uint8_t, 8> bytes_{};  ///< the finished bytes
  std::size_t count_ = 0;              ///< how many are finished
};

}  // namespace

std::vector<unsigned> split_at_bytes(std::uint64_t from, std::uint64_t to) {
  std::vector<unsigned> widths;
  for_each_piece(from, to, [&](unsigned width) { widths.push_back(width); });
  return widths;
}

std::array<std::uint8_t, 8> frame_image(const com_ipdu& ipdu) {
  image_builder image;
  std::string previous;
  if (has_data_id(ipdu)) {
    // The data ID travels in the first data byte.
    if (ipdu.data_id > 0xff) error("attribute `%1%' in %2% is invalid value `%3%'", "DATAID", ipdu.name, ipdu.data_id);
    image.put_byte(ipdu.data_id);
    previous = "DATAID";
  }
  for (const com_field& field : ipdu.fields) {
    if (image.cursor() > field.bit_position) report_overlap(previous, field);
    if (end_of(field) > ipdu.size_in_bits || end_of(field) > frame_bits) report_size_in_bits(ipdu);
    for_each_piece(image.cursor(), field.bit_position, [&](unsigned width) { image.put_bits(0, width); });
    const std::uint64_t value =
        field.size >= 64 ? field.initial_value : field.initial_value & ((std::uint64_t{1} << field.size) - 1);
    unsigned remaining = field.size;
    for_each_piece(image.cursor(), image.cursor() + field.size, [&](unsigned width) {
      remaining -= width;
      image.put_bits((value >> remaining) & ((1u << width) - 1), width);
    });
    previous = field.network_message;
  }
  while (image.cursor() < frame_bits) image.put_bits(0, 8 - static_cast<unsigned>(image.cursor() % 8));
  return image.bytes();
}

std::vector<com_member> layout_members(const com_ipdu& ipdu) {
  const std::uint64_t start = has_data_id(ipdu) ? 8 : 0;

  // The checks first, in field order, so that no member is made for a field
  // that does not fit.
  std::uint64_t end = start;
  std::string previous = has_data_id(ipdu) ? "DATAID" : "";
  for (const com_field& field : ipdu.fields) {
    if (field.bit_position < end) report_overlap(previous, field);
    end = end_of(field);
    previous = field.network_message;
  }
  check_sizes(ipdu);
  check_message_sizes(ipdu);

  std::vector<com_member> members;
  members.reserve(16);
  unsigned filler = 1;
  auto add_fillers = [&](std::uint64_t from, std::uint64_t to) {
    for_each_piece(from, to, [&](unsigned width) {
      std::string name = "reserved";
      append_decimal(name, filler++);
      members.push_back({std::move(name), width, -1});
    });
  };
  std::uint64_t cursor = start;
  add_fillers(0, start);
  for (std::size_t i = 0; i < ipdu.fields.size(); ++i) {
    const com_field& field = ipdu.fields[i];
    const long index = static_cast<long>(i);
    add_fillers(cursor, field.bit_position);
    cursor = field.bit_position;
    if (8 - cursor % 8 >= field.size) {
      members.push_back({field.message, field.size, index});
    } else {
      unsigned piece = 1;
      for_each_piece(cursor, cursor + field.size, [&](unsigned width) {
        std::string name = field.message;
        name += '_';
        append_decimal(name, piece++);
        members.push_back({std::move(name), width, index});
      });
    }
    cursor += field.size;
  }
  add_fillers(cursor, frame_bits);
  return members;
}

std::string image_text(const std::array<std::uint8_t, 8>& image) {
  std::string out;
  out.reserve(4 + 6 * image.size());
  out += "{ ";
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (i != 0) out += ", ";
    out += "0x";
    append_hex(out, image[i], 2, false);
  }
  out += " }";
  return out;
}

member_list member_texts(const com_ipdu& ipdu) {
  member_list texts;
  std::string& text = texts.member_text;
  std::string& macros = texts.macro_text;
  text.reserve(32 * ipdu.members.size() + ipdu.name.size() + 24);
  text = "\tstruct {\n";
  const char* const buffer = ipdu.direction == com_direction::received ? "\tapi_rcvdata[" : "\tapi_snddata[";
  const std::string number = std::to_string(ipdu.number);
  std::size_t macro_size = 0;
  for (const com_member& member : ipdu.members)
    if (member.field >= 0) macro_size += 2 * member.name.size() + ipdu.name.size() + number.size() + 32;
  macros.reserve(macro_size);
  for (const com_member& member : ipdu.members) {
    text += "\t\tUINT8\t";
    text += member.name;
    text += ':';
    append_decimal(text, member.width);
    text += ";\n";
    if (member.field >= 0) {
      macros += "#define  ";
      macros += member.name;
      macros += buffer;
      macros += number;
      macros += "].";
      macros += ipdu.name;
      macros += "_def.";
      macros += member.name;
      macros += '\n';
    }
  }
  text += "\t} ";
  text += ipdu.name;
  text += "_def;\n";
  return texts;
}

}  // namespace vorlane::osek::directnm_com
