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

/// "`BITPOSITION' of `NETWORKMESSAGE' object `previous' and `entry' is overlapping".
[[noreturn]] void report_overlap(const std::string& previous, const layout_entry& entry) {
  error("`%1%' of `%2%' object `%3%' and `%4%' is overlapping", "BITPOSITION", "NETWORKMESSAGE", previous,
        entry.network_message_name);
}

/// "attribute `SIZEINBITS' in IPDU is invalid value `n'".
[[noreturn]] void report_size_in_bits(const layout_frame& frame) {
  error("attribute `%1%' in %2% is invalid value `%3%'", "SIZEINBITS", frame.name, frame.size_in_bits);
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
std::uint64_t end_of(const layout_entry& entry) { return std::uint64_t{entry.bit_position} + entry.size; }

/// Every field ends within SIZEINBITS, and SIZEINBITS within the 64 data
/// bits of the frame; otherwise "attribute `SIZEINBITS' in IPDU is invalid
/// value `n'".
void check_sizes(const layout_frame& frame, const std::vector<layout_entry>& entries) {
  for (const layout_entry& entry : entries)
    if (end_of(entry) > frame.size_in_bits) report_size_in_bits(frame);
  if (frame.size_in_bits > frame_bits) report_size_in_bits(frame);
}

/// A field of no bit would be a bit-field member of width 0, which C cannot
/// name: "attribute `MESSAGESIZE' in MESSAGE is invalid value `0'".
void check_message_sizes(const std::vector<layout_entry>& entries) {
  for (const layout_entry& entry : entries)
    if (entry.size == 0)
      error("attribute `%1%' in %2% is invalid value `%3%'", "MESSAGESIZE", entry.message_name, entry.size);
}

/// The eight image bytes being filled from the most significant bit of each
/// byte downwards.
class image_builder {
public:
  image_builder() { bytes_.reserve(frame_bits / 8); }
  /// The current bit position.
  std::uint64_t cursor() const { return cursor_; }
  /// Appends a whole byte (the data ID).
  void put_byte(std::uint32_t byte) {
    bytes_.push_back(byte);
    cursor_ += 8;
  }
  /// Appends the `width` low bits of `bits`; they must fit in the current byte.
  void put_bits(std::uint64_t bits, unsigned width) {
    const unsigned k = static_cast<unsigned>(cursor_ % 8);
    accumulator_ += static_cast<std::uint32_t>(bits) << (8 - k - width);
    cursor_ += width;
    if (cursor_ % 8 == 0) {
      bytes_.push_back(accumulator_);
      accumulator_ = 0;
    }
  }
  /// "{ b0, ..., b7 }", each byte as "0x00" or "%#04x" prints it.
  std::string text() const {
    std::string out;
    out.reserve(4 + 6 * bytes_.size());
    out += "{ ";
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
      if (i != 0) out += ", ";
      out += "0x";
      append_hex(out, bytes_[i], 2, false);
    }
    out += " }";
    return out;
  }

private:
  std::uint64_t cursor_ = 0;        ///< bits placed so far
  std::uint32_t accumulator_ = 0;   ///< the byte being filled
  std::vector<std::uint32_t> bytes_;  ///< the finished bytes
};

}  // namespace

std::vector<unsigned> split_at_bytes(std::uint64_t from, std::uint64_t to) {
  std::vector<unsigned> widths;
  for_each_piece(from, to, [&](unsigned width) { widths.push_back(width); });
  return widths;
}

std::string frame_image(const layout_frame& frame, const std::vector<layout_entry>& entries) {
  image_builder image;
  std::string previous;
  if (frame.message_format == 1) {
    // The data ID travels in the first data byte.
    if (frame.data_id > 0xff) error("attribute `%1%' in %2% is invalid value `%3%'", "DATAID", frame.name, frame.data_id);
    image.put_byte(frame.data_id);
    previous = "DATAID";
  }
  for (const layout_entry& entry : entries) {
    if (image.cursor() > entry.bit_position) report_overlap(previous, entry);
    if (end_of(entry) > frame.size_in_bits || end_of(entry) > frame_bits) report_size_in_bits(frame);
    for_each_piece(image.cursor(), entry.bit_position, [&](unsigned width) { image.put_bits(0, width); });
    const std::uint64_t value =
        entry.size >= 64 ? entry.initial_value : entry.initial_value & ((std::uint64_t{1} << entry.size) - 1);
    unsigned remaining = entry.size;
    for_each_piece(image.cursor(), image.cursor() + entry.size, [&](unsigned width) {
      remaining -= width;
      image.put_bits((value >> remaining) & ((1u << width) - 1), width);
    });
    previous = entry.network_message_name;
  }
  while (image.cursor() < frame_bits) image.put_bits(0, 8 - static_cast<unsigned>(image.cursor() % 8));
  return image.text();
}

std::vector<layout_member> layout_members(const layout_frame& frame, const std::vector<layout_entry>& entries) {
  const std::uint64_t start = frame.message_format == 1 ? 8 : 0;

  // The checks first, in entry order, so that no member is made for a field
  // that does not fit.
  std::uint64_t end = start;
  std::string previous = frame.message_format == 1 ? "DATAID" : "";
  for (const layout_entry& entry : entries) {
    if (entry.bit_position < end) report_overlap(previous, entry);
    end = end_of(entry);
    previous = entry.network_message_name;
  }
  check_sizes(frame, entries);
  check_message_sizes(entries);

  std::vector<layout_member> members;
  members.reserve(16);
  unsigned filler = 1;
  auto add_fillers = [&](std::uint64_t from, std::uint64_t to) {
    for_each_piece(from, to, [&](unsigned width) {
      std::string name = "reserved";
      append_decimal(name, filler++);
      members.push_back({std::move(name), width, false});
    });
  };
  std::uint64_t cursor = start;
  add_fillers(0, start);
  for (const layout_entry& entry : entries) {
    add_fillers(cursor, entry.bit_position);
    cursor = entry.bit_position;
    if (8 - cursor % 8 >= entry.size) {
      members.push_back({entry.message_name, entry.size, true});
    } else {
      unsigned piece = 1;
      for_each_piece(cursor, cursor + entry.size, [&](unsigned width) {
        members.push_back({entry.message_name + "_" + std::to_string(piece++), width, true});
      });
    }
    cursor += entry.size;
  }
  add_fillers(cursor, frame_bits);
  return members;
}

member_list member_texts(const layout_frame& frame, const std::vector<layout_member>& members) {
  member_list texts;
  std::string& text = texts.member_text;
  std::string& macros = texts.macro_text;
  text.reserve(32 * members.size() + frame.name.size() + 24);
  text = "\tstruct {\n";
  const char* const buffer = frame.direction == 1 ? "\tapi_rcvdata[" : "\tapi_snddata[";
  const std::string number = std::to_string(frame.number);
  std::size_t macro_size = 0;
  for (const layout_member& member : members)
    if (member.is_message) macro_size += 2 * member.name.size() + frame.name.size() + number.size() + 32;
  macros.reserve(macro_size);
  for (const layout_member& member : members) {
    text += "\t\tUINT8\t";
    text += member.name;
    text += ':';
    append_decimal(text, member.width);
    text += ";\n";
    if (member.is_message) {
      macros += "#define  ";
      macros += member.name;
      macros += buffer;
      macros += number;
      macros += "].";
      macros += frame.name;
      macros += "_def.";
      macros += member.name;
      macros += '\n';
    }
  }
  text += "\t} ";
  text += frame.name;
  text += "_def;\n";
  return texts;
}

}  // namespace vorlane::osek::directnm_com
