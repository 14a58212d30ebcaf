// The page of the CAN matrix: plain HTML with inline SVG and CSS, no script
// and nothing fetched from elsewhere.
#include "commands/dravel_matrix/html_page.hpp"

#include <algorithm>
#include <cstdio>

#include "vorlane/generated_text.hpp"
#include "vorlane/osek/osek_output.hpp"

namespace vorlane::matrix {

namespace {

/// The width of a label's text: monospace 12px, 7.5 px a character with
/// room to spare.
double text_width(const std::string& text) { return 7.5 * static_cast<double>(text.size()) + 6; }

/// A number as SVG writes it.
std::string num(double value) {
  // "%g" keeps six significant digits and drops trailing zeros, so 44.0 becomes "44" and 62.5
  // stays "62.5". The longest result is far below 32 characters.
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Each input character is looked at once, so the "&" of an inserted entity is not escaped again.
// The single quote passes unchanged; attributes that take escaped text must therefore stand in
// double quotes, as they do here.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The "0x" is added here because append_hex is also used for bare byte pairs in image_text.
// Callers ask for 3 digits for CAN identifiers and masks and 2 for data IDs.
std::string hex(std::uint32_t value, unsigned digits) {
  std::string text = "0x";
  append_hex(text, value, digits, false);
  return text;
}

// All eight bytes are shown whatever the IPDU's DLC. The separator goes before each byte but the
// first, so no blank trails.
std::string image_text(const std::array<std::uint8_t, 8>& image) {
  std::string text;
  for (std::size_t i = 0; i < image.size(); ++i) {
    if (i != 0) text += ' ';
    append_hex(text, image[i], 2, false);
  }
  return text;
}

/// The colour of the spans of the n-th signal.
const char* span_colour(std::size_t n) {
  // Six colours: the signal with index 6 gets the first one again. The modulus is taken from the
  // array, so a colour can be added or removed here alone.
  static const char* const colours[] = {"#cfe3ff", "#ffe0b3", "#d5f5d0", "#f7d0e6", "#fff3b0", "#d9d2ff"};
  return colours[n % (sizeof colours / sizeof colours[0])];
}

/// The height of an IPDU's SVG: the grid, and the labels beside it.
double grid_height(const std::vector<grid_span>& spans, const grid_measures& m) {
  // With the default measures this is 24 + 8 * 26 + 8 = 240. Outside labels take one line each and
  // can run below the last row, so the lowest baseline plus 8 may push the edge further down.
  double bottom = m.grid_y + 8 * m.row_height + 8;
  for (const grid_span& span : spans)
    if (!span.label_inside) bottom = std::max(bottom, span.label_y + 8);
  return bottom;
}

/// The SVG of one IPDU's byte grid.
std::string grid_svg(const matrix_ipdu& ipdu) {
  // The same measures go to grid_spans and to the cells below; with different ones the spans would
  // not lie on their cells.
  const grid_measures m;
  const std::vector<grid_span> spans = grid_spans(ipdu, m);
  // By default 40 + 8 * 44 = 392. The drawing is at least 20 wider and grows to hold the longest
  // outside label: ten characters starting at 416 need 416 + 81 + 10 = 507.
  const double grid_right = m.grid_x + 8 * m.bit_width;
  double width = grid_right + 20;
  for (const grid_span& span : spans)
    if (!span.label_inside) width = std::max(width, span.label_x + text_width(span.label) + 10);
  const double height = grid_height(spans, m);
  std::string out = "<svg class=\"grid\" width=\"" + num(width) +
                    "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">\n";
  // The pattern's id carries the IPDU's name because all grids share one HTML document, in which
  // an id must be unique. The cells beyond the IPDU's size refer to it by the same string, so both
  // places must change together.
  out += "<defs><pattern id=\"beyond-" + escaped(ipdu.name) +
         "\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\"><rect width=\"6\" height=\"6\" "
         "fill=\"#eeeeee\"/><path d=\"M0,6 L6,0\" stroke=\"#aaaaaa\" stroke-width=\"1\"/></pattern></defs>\n";
  // Bit numbers over the columns, byte numbers beside the rows.
  for (unsigned bit = 0; bit < 8; ++bit)
    out += "<text class=\"head\" x=\"" + num(m.grid_x + (bit + 0.5) * m.bit_width) + "\" y=\"" +
           num(m.grid_y - 8) + "\" text-anchor=\"middle\">" + std::to_string(7 - bit) + "</text>\n";
  for (unsigned row = 0; row < 8; ++row) {
    const double y = m.grid_y + row * m.row_height;
    out += "<text class=\"head\" x=\"" + num(m.grid_x - 8) + "\" y=\"" + num(y + m.row_height / 2 + 4) +
           "\" text-anchor=\"end\">" + std::to_string(row) + "</text>\n";
    for (unsigned bit = 0; bit < 8; ++bit) {
      // Positions count from the most significant bit of byte 0, so row 2, column 3 is position
      // 19. For an IPDU of 12 bits, row 1 is hatched from column 4 on and the rows below it
      // entirely.
      const unsigned position = row * 8 + bit;
      const bool beyond = position >= ipdu.size_in_bits;
      out += "<rect class=\"" + std::string(beyond ? "cell beyond" : "cell") + "\" x=\"" +
             num(m.grid_x + bit * m.bit_width) + "\" y=\"" + num(y) + "\" width=\"" + num(m.bit_width) +
             "\" height=\"" + num(m.row_height) + "\" fill=\"" +
             (beyond ? "url(#beyond-" + escaped(ipdu.name) + ")" : std::string("#ffffff")) + "\"/>\n";
    }
  }
  // The spans and their labels.
  std::size_t signal_index = 0;
  // The label of the last signal span. The colour index advances only when the label changes, so
  // the pieces of a signal that crosses a byte share one colour; they follow each other in the
  // sorted spans unless signals overlap. While it is empty no signal has been drawn, which keeps
  // the first one at index 0.
  std::string previous;
  for (const grid_span& span : spans) {
    // A span does not record what it came from, so the data-ID byte is recognised by its label and
    // by filling the whole of row 0. It is drawn grey and uses up no signal colour.
    const bool data_id = ipdu.data_id_format && span.row == 0 && span.label.rfind("DATAID", 0) == 0 &&
                         span.first_bit == 0 && span.bits == 8;
    if (!data_id && span.label != previous && !previous.empty()) ++signal_index;
    if (!data_id) previous = span.label;
    // The rectangle is one unit short of the row at top and bottom, 24 high in a row of 26, so
    // that the row borders stay visible. The data-label attribute holds the name even when the
    // text stands outside.
    out += "<rect class=\"span\" data-label=\"" + escaped(span.label) + "\" x=\"" + num(span.x) + "\" y=\"" +
           num(span.y + 1) + "\" width=\"" + num(span.width) + "\" height=\"" + num(m.row_height - 2) +
           "\" fill=\"" + (data_id ? "#c8c8c8" : span_colour(signal_index)) + "\"/>\n";
    // The meaning of label_x depends on this flag: the centre of the span for an inside label,
    // hence the middle anchor, and the left edge of the text for an outside one.
    if (span.label_inside) {
      out += "<text class=\"label\" x=\"" + num(span.label_x) + "\" y=\"" + num(span.label_y) +
             "\" text-anchor=\"middle\">" + escaped(span.label) + "</text>\n";
    } else {
      // The leader starts at the middle of the span, runs along the top of the row to 6 past the
      // grid, then slants to just left of the label. At 3 below the row's edge it stays above the
      // inside labels, whose baseline is 13 below.
      out += "<path class=\"leader\" d=\"M" + num(span.x + span.width / 2) + "," + num(span.y + 6) + " L" +
             num(span.x + span.width / 2) + "," + num(span.y + 3) + " L" + num(grid_right + 6) + "," +
             num(span.y + 3) + " L" + num(span.label_x - 3) + "," + num(span.label_y - 4) + "\"/>\n";
      out += "<text class=\"label\" x=\"" + num(span.label_x) + "\" y=\"" + num(span.label_y) + "\">" +
             escaped(span.label) + "</text>\n";
    }
  }
  // The bits of the initial image.
  for (unsigned position = 0; position < frame_bits; ++position) {
    // Position 0 is the top bit, hence the shift of 7 minus the column: position 10 is bit 5 of
    // byte 1. The digits are written after the spans because SVG paints in document order and the
    // filled spans would cover them.
    const unsigned bit = (ipdu.image[position / 8] >> (7 - position % 8)) & 1u;
    out += "<text class=\"bit\" x=\"" + num(m.grid_x + (position % 8 + 0.5) * m.bit_width) + "\" y=\"" +
           num(m.grid_y + (position / 8) * m.row_height + m.row_height - 4) + "\" text-anchor=\"middle\">" +
           std::to_string(bit) + "</text>\n";
  }
  out += "</svg>\n";
  return out;
}

/// The SVG of the identifier map: 32 rows of 64 identifiers.
std::string identifier_map(const can_matrix& matrix) {
  // 32 rows of 64 cells make 2048, one for each identifier from 0x000 to 0x7FF. The drawing
  // measures 56 + 768 + 10 = 834 by 20 + 384 + 10 = 414.
  constexpr double cell = 12;
  constexpr double left = 56;
  constexpr double top = 20;
  const double width = left + 64 * cell + 10;
  const double height = top + 32 * cell + 10;
  std::string out = "<svg class=\"idmap\" width=\"" + num(width) +
                    "\" height=\"" + num(height) + "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\">\n";
  out += "<rect x=\"" + num(left) + "\" y=\"" + num(top) + "\" width=\"" + num(64 * cell) + "\" height=\"" +
         num(32 * cell) + "\" fill=\"#fafafa\" stroke=\"#999999\"/>\n";
  // A row is labelled with its first identifier, row 12 with 0x300. Adding the column label gives
  // the identifier of a cell: 0x300 and +16 is 0x310.
  for (unsigned row = 0; row < 32; ++row)
    out += "<text class=\"head\" x=\"" + num(left - 6) + "\" y=\"" + num(top + row * cell + 10) +
           "\" text-anchor=\"end\">" + hex(row * 64, 3) + "</text>\n";
  for (unsigned column = 0; column < 64; column += 8)
    out += "<text class=\"head\" x=\"" + num(left + column * cell + 1) + "\" y=\"" + num(top - 6) + "\">+" +
           std::to_string(column) + "</text>\n";
  // Draws one cell. Identifier 0x310 is 784, so it lies in column 16 of row 12, at x = 56 + 192 =
  // 248 and y = 20 + 144 = 164. Identifiers above 0x7FF have no cell and are skipped. The title
  // shows as a tooltip and is escaped here, so callers pass raw names.
  auto mark = [&](std::uint32_t id, const char* cls, const std::string& title) {
    if (id > 0x7FF) return;
    out += "<rect class=\"" + std::string(cls) + "\" x=\"" + num(left + (id % 64) * cell) + "\" y=\"" +
           num(top + (id / 64) * cell) + "\" width=\"" + num(cell) + "\" height=\"" + num(cell) + "\"><title>" +
           escaped(title) + "</title></rect>\n";
  };
  // The order of the marks matters, since a later one covers an earlier one: the window first,
  // then the node's own identifier, then the IPDUs.
  if (matrix.nm.present) {
    for (std::uint32_t id = matrix.nm.base; id < matrix.nm.base + matrix.nm.window_size() && id <= 0x7FF; ++id)
      mark(id, "id-nm", "NM window " + hex(id, 3));
    mark(matrix.nm.own_id, "id-own", "NM of " + matrix.node + " " + hex(matrix.nm.own_id, 3));
  }
  // IPDUs that share an identifier fall on the same cell, and the last one in the matrix ends up
  // on top.
  for (const matrix_ipdu& ipdu : matrix.ipdus)
    mark(ipdu.can_id, ipdu.sent ? "id-sent" : "id-received",
         ipdu.name + " " + hex(ipdu.can_id, 3) + (ipdu.sent ? " sent" : " received"));
  // These marks have a stroke but no fill, so the colour of an IPDU beneath them remains visible
  // although they are drawn last.
  for (std::uint32_t id : matrix.driver.receive_ids) mark(id, "id-driver", "RCVCANID " + hex(id, 3));
  out += "</svg>\n";
  return out;
}

// Without a default label a compiler can warn when an enumerator has no case here. A value outside
// the enumeration gives an empty table cell.
const char* slot_use_text(slot_use use) {
  switch (use) {
    case slot_use::com_receive: return "COM receive";
    case slot_use::unused: return "not used";
    case slot_use::nm_send: return "NM send";
    case slot_use::com_send: return "COM send";
    case slot_use::reserve_send: return "reserve send";
    case slot_use::nm_receive: return "NM (and COM) receive";
  }
  return "";
}

const char* style_sheet =
    "body{font-family:sans-serif;margin:24px;color:#222222;background:#ffffff}\n"
    "h1{font-size:22px}h2{font-size:18px;margin-top:28px}h3{font-size:15px;margin:18px 0 4px}\n"
    "table{border-collapse:collapse;margin:8px 0}th,td{border:1px solid #bbbbbb;padding:3px 8px;font-size:13px}\n"
    "th{background:#eeeeee}td.mono,span.mono{font-family:monospace}\n"
    "svg text{font-family:monospace}svg .head{font-size:10px;fill:#666666}svg .label{font-size:12px;fill:#111111}\n"
    "svg .bit{font-size:9px;fill:#555555}svg .cell{stroke:#bbbbbb;stroke-width:1}\n"
    "svg .span{stroke:#333333;stroke-width:1}svg .leader{fill:none;stroke:#555555;stroke-width:1}\n"
    ".id-nm{fill:#e3d5f5}.id-own{fill:#7a3fbf}.id-sent{fill:#2f6fd6}.id-received{fill:#2f9e44}\n"
    ".id-driver{fill:none;stroke:#e8590c;stroke-width:2}\n"
    ".key{display:inline-block;width:12px;height:12px;margin:0 4px 0 14px;vertical-align:middle}\n";

}  // namespace

// Works in three steps: cut the data ID and the signals into pieces of one row, sort the pieces,
// then place the labels. The placing relies on the sorted order.
std::vector<grid_span> grid_spans(const matrix_ipdu& ipdu, const grid_measures& m) {
  std::vector<grid_span> spans;
  // Cuts a field at the byte borders. Position 4 with size 10 gives 4 bits in row 0 from column 4
  // and 6 bits in row 1 from column 0. A size of 0 gives no span, and whatever lies at or past
  // frame_bits is not drawn.
  auto add = [&](const std::string& label, std::uint32_t position, std::uint32_t size) {
    std::uint32_t at = position;
    std::uint32_t remaining = size;
    while (remaining > 0 && at < frame_bits) {
      grid_span span;
      span.label = label;
      span.row = at / 8;
      span.first_bit = at % 8;
      span.bits = std::min(8 - span.first_bit, remaining);
      span.x = m.grid_x + span.first_bit * m.bit_width;
      span.width = span.bits * m.bit_width;
      span.y = m.grid_y + span.row * m.row_height;
      spans.push_back(span);
      remaining -= span.bits;
      at += span.bits;
    }
  };
  if (ipdu.data_id_format) add("DATAID " + hex(ipdu.data_id, 2), 0, 8);
  for (const matrix_signal& signal : ipdu.signals) add(signal.name, signal.position, signal.size);
  // The sort is stable, so spans that start at the same bit keep the order in which they were
  // added: the data ID first, then the signals as the IPDU lists them.
  std::stable_sort(spans.begin(), spans.end(), [](const grid_span& a, const grid_span& b) {
    return a.row != b.row ? a.row < b.row : a.first_bit < b.first_bit;
  });
  // Labels that fit stand in their span; the others right of the grid, one
  // line each, in the order of their spans, never above their own row.
  const double outside_x = m.grid_x + 8 * m.bit_width + 24;
  // The lowest baseline still free in the outside column. It only grows, which keeps the labels
  // from overlapping.
  double next_line = 0;
  for (grid_span& span : spans) {
    // A one-bit span is 44 wide and holds five characters (43.5); a whole byte is 352 wide and
    // holds 46 (351).
    if (text_width(span.label) <= span.width) {
      span.label_inside = true;
      span.label_x = span.x + span.width / 2;
      span.label_y = span.y + 13;
    } else {
      span.label_inside = false;
      span.label_x = outside_x;
      // Two outside labels in row 0 get the baselines 36 and 51. One in row 1 would like 62 but
      // moves to 66, the next free line.
      span.label_y = std::max(span.y + 12, next_line);
      next_line = span.label_y + 15;
    }
  }
  return spans;
}

std::string html_page(const can_matrix& matrix) {
  // Escaped once for the places below that insert it directly. The map gets the raw matrix and
  // escapes its own titles; an escaped name there would be escaped twice.
  const std::string node = escaped(matrix.node);
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>CAN matrix of " +
                    node + "</title>\n<style>\n" + style_sheet + "</style>\n</head>\n<body>\n";
  out += "<h1>CAN matrix of " + node + "</h1>\n<p>Made by dravel-matrix (" + osek::tool_version +
         "). Bit position 0 is the most significant bit of data byte 0.</p>\n";

  // The identifier map.
  out += "<h2>Identifiers 0x000 to 0x7FF</h2>\n" + identifier_map(matrix);
  out += "<p><span class=\"key\" style=\"background:#2f6fd6\"></span>sent IPDU"
         "<span class=\"key\" style=\"background:#2f9e44\"></span>received IPDU"
         "<span class=\"key\" style=\"background:#e3d5f5\"></span>NM window"
         "<span class=\"key\" style=\"background:#7a3fbf\"></span>own NM identifier"
         "<span class=\"key\" style=\"border:2px solid #e8590c\"></span>driver receive identifier (RCVCANID)</p>\n";
  // The last identifier of the window is cut at 0x7FF, as in the map.
  if (matrix.nm.present)
    out += "<p>NM window " + hex(matrix.nm.base, 3) + " to " +
           hex(std::min<std::uint32_t>(matrix.nm.base + matrix.nm.window_size() - 1, 0x7FF), 3) + " (WINDOWMASK " +
           hex(matrix.nm.window_mask, 3) + "); the NM identifier of " + node + " is " + hex(matrix.nm.own_id, 3) +
           ".</p>\n";

  // The IPDUs.
  out += "<h2>IPDUs</h2>\n";
  for (const matrix_ipdu& ipdu : matrix.ipdus) {
    out += "<h3>" + escaped(ipdu.name) + " &mdash; " + (ipdu.sent ? "sent" : "received") + ", CAN ID " +
           hex(ipdu.can_id, 3) + (ipdu.data_id_format ? ", DATAID " + hex(ipdu.data_id, 2) : std::string()) +
           ", SIZEINBITS " + std::to_string(ipdu.size_in_bits) + "</h3>\n";
    out += grid_svg(ipdu);
  }

  // The tables.
  out += "<h2>Send table</h2>\n<table><tr><th>IPDU</th><th>CAN ID</th><th>DATAID</th><th>DLC</th><th>mode</th>"
         "<th>period</th><th>offset</th><th>send interval</th><th>timeout</th><th>initial image</th></tr>\n";
  // The send and receive tables are two passes over the same list, so both keep the order of the
  // IPDUs in the matrix.
  for (const matrix_ipdu& ipdu : matrix.ipdus) {
    if (!ipdu.sent) continue;
    out += "<tr><td>" + escaped(ipdu.name) + "</td><td class=\"mono\">" + hex(ipdu.can_id, 3) +
           "</td><td class=\"mono\">" + (ipdu.data_id_format ? hex(ipdu.data_id, 2) : std::string("-")) +
           "</td><td>" + std::to_string(ipdu.dlc()) + "</td><td>" + transmission_mode_name(ipdu.mode) + "</td><td>" +
           std::to_string(ipdu.time_period) + "</td><td>" + std::to_string(ipdu.time_offset) + "</td><td>" +
           (ipdu.use_snd_interval ? "TRUE" : "FALSE") + "</td><td>" + std::to_string(ipdu.timeout) +
           "</td><td class=\"mono\">" + image_text(ipdu.image) + "</td></tr>\n";
  }
  out += "</table>\n";
  out += "<h2>Receive table</h2>\n<table><tr><th>IPDU</th><th>CAN ID</th><th>DATAID</th><th>DLC</th>"
         "<th>timeout</th><th>first timeout</th><th>longer frame</th><th>shorter frame</th><th>initial image</th></tr>\n";
  for (const matrix_ipdu& ipdu : matrix.ipdus) {
    if (ipdu.sent) continue;
    // The remainder keeps the index into the rule names within 0 to 3 whatever number the IPDU
    // holds.
    out += "<tr><td>" + escaped(ipdu.name) + "</td><td class=\"mono\">" + hex(ipdu.can_id, 3) +
           "</td><td class=\"mono\">" + (ipdu.data_id_format ? hex(ipdu.data_id, 2) : std::string("-")) +
           "</td><td>" + std::to_string(ipdu.dlc()) + "</td><td>" + std::to_string(ipdu.timeout) + "</td><td>" +
           std::to_string(ipdu.first_timeout) + "</td><td>" + data_length_rule_names[ipdu.dlc_size_over % 4] +
           "</td><td>" + data_length_rule_names[ipdu.dlc_size_under % 4] + "</td><td class=\"mono\">" +
           image_text(ipdu.image) + "</td></tr>\n";
  }
  out += "</table>\n";

  // The driver's slots.
  if (matrix.driver.present) {
    out += "<h2>Slots of the CAN driver " + escaped(matrix.driver.name) + "</h2>\n<table><tr><th>slot</th>"
           "<th>use</th><th>identifier</th></tr>\n";
    for (std::size_t slot = 0; slot < matrix.driver.slots.size(); ++slot) {
      const matrix_slot& s = matrix.driver.slots[slot];
      // Only the receive uses show an identifier; the others get a dash, even if the slot holds a
      // number.
      const bool has_id = s.use == slot_use::com_receive || s.use == slot_use::nm_receive;
      out += "<tr><td>" + std::to_string(slot) + "</td><td>" + slot_use_text(s.use) + "</td><td class=\"mono\">" +
             (has_id ? hex(s.can_id, 3) : std::string("-")) + "</td></tr>\n";
    }
    out += "</table>\n<p>Local mask registers " + hex(matrix.driver.local_mask, 3) + "; " +
           (matrix.driver.polling ? "polling reception" : "interrupt reception") + ".";
    // Continues the paragraph opened with the mask registers, which is closed after this block in
    // either case.
    if (!matrix.driver.asu_com.empty()) {
      out += " Received through the COM ASU table:";
      for (std::uint32_t id : matrix.driver.asu_com) out += " <span class=\"mono\">" + hex(id, 3) + "</span>";
    }
    out += "</p>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace vorlane::matrix
