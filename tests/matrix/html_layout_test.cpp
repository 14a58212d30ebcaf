// The page's byte grids against the layout: each signal's spans cover
// exactly its bits (x and width from its position and size), labels never
// overlap, a label that does not fit stands beside the grid, and the page
// draws every span where the layout puts it.
#include <gtest/gtest.h>

#include <set>

#include "commands/dravel_matrix/html_page.hpp"

namespace vm = vorlane::matrix;

namespace {

// Turns (position, size) pairs into a 64-bit frame, so every pair must end at or below bit 64.
// Signals are numbered in order, signal_number_0, signal_number_1 and so on; the coverage test
// depends on these unique names to find the spans of a signal by label.
vm::matrix_ipdu ipdu_with(std::vector<std::pair<std::uint32_t, std::uint32_t>> fields, bool data_id = false) {
  vm::matrix_ipdu ipdu;
  ipdu.name = "frame";
  ipdu.size_in_bits = 64;
  ipdu.data_id_format = data_id;
  ipdu.data_id = 0x12;
  int n = 0;
  for (const auto& [position, size] : fields) {
    vm::matrix_signal signal;
    signal.name = "signal_number_" + std::to_string(n++);
    signal.position = position;
    signal.size = size;
    ipdu.signals.push_back(signal);
  }
  // The image is computed from the frame itself, so this step comes after the size, data id and
  // signals are filled in.
  ipdu.image = vm::image_of(ipdu);
  return ipdu;
}

/// A label's box: its text from label_x (centred for a label inside).
struct box {
  double left, right, top, bottom;
};
// Estimates the text box at 7.5 units a character, 11 above label_y and 2 below. The 15 characters
// of signal_number_0 take 112.5 units: with label_x 200 an inside label runs from 143.75 to
// 256.25, an outside one from 200 to 312.5.
box label_box(const vm::grid_span& span) {
  const double width = 7.5 * static_cast<double>(span.label.size());
  const double left = span.label_inside ? span.label_x - width / 2 : span.label_x;
  return {left, left + width, span.label_y - 11, span.label_y + 2};
}
// The comparisons are strict, so boxes that only share an edge do not count as overlapping.
bool overlap(const box& a, const box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each pair is a position and a size in bits. Signals within one layout must not share bits. Field
// {3, 32} covers bits 3 to 34 and so touches five bytes.
const std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> layouts = {
    {{4, 12}, {16, 3}},                                  // the example's status_tx
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},  // eight 1-bit fields in one byte
    {{3, 32}, {40, 24}},                                 // wide fields across bytes
    {{0, 64}},                                           // one field, the whole frame
    {{9, 2}, {13, 1}, {62, 2}},
};

TEST(html_layout, spans_cover_the_bits_of_their_signal) {
  const vm::grid_measures m;
  for (const auto& layout : layouts) {
    const vm::matrix_ipdu ipdu = ipdu_with(layout);
    const std::vector<vm::grid_span> spans = vm::grid_spans(ipdu, m);
    for (const vm::matrix_signal& signal : ipdu.signals) {
      std::set<std::uint32_t> bits;
      for (const vm::grid_span& span : spans) {
        if (span.label != signal.name) continue;
        EXPECT_DOUBLE_EQ(m.grid_x + span.first_bit * m.bit_width, span.x);
        EXPECT_DOUBLE_EQ(span.bits * m.bit_width, span.width);
        EXPECT_DOUBLE_EQ(m.grid_y + span.row * m.row_height, span.y);
        // A span must stay within its row of eight bits. Without this check a span running past
        // the row's end would still yield the right bit numbers below.
        EXPECT_LE(span.first_bit + span.bits, 8u);
        // Row and first bit are turned back into a bit number: row 1, first bit 0 is bit 8. insert
        // reports false for a bit already present, so two spans covering the same bit fail here.
        for (unsigned b = 0; b < span.bits; ++b) EXPECT_TRUE(bits.insert(span.row * 8 + span.first_bit + b).second);
      }
      std::set<std::uint32_t> wanted;
      for (std::uint32_t b = signal.position; b < signal.position + signal.size; ++b) wanted.insert(b);
      // Comparing whole sets catches missing and surplus bits alike. Field {4, 12} needs bits 4 to
      // 7 from row 0 and 8 to 15 from row 1.
      EXPECT_EQ(wanted, bits) << signal.name;
    }
  }
}

TEST(html_layout, labels_never_overlap_and_narrow_spans_label_outside) {
  for (const auto& layout : layouts) {
    for (bool data_id : {false, true}) {
      std::vector<std::pair<std::uint32_t, std::uint32_t>> fields;
      // With a data id, fields that start in the first byte are left out: the first layout keeps
      // only {16, 3}, and {0, 64} leaves no signal at all.
      for (const auto& field : layout)
        if (!data_id || field.first >= 8) fields.push_back(field);
      const std::vector<vm::grid_span> spans = vm::grid_spans(ipdu_with(fields, data_id));
      for (std::size_t i = 0; i < spans.size(); ++i) {
        const box a = label_box(spans[i]);
        if (spans[i].label_inside) {
          EXPECT_GE(a.left, spans[i].x);
          EXPECT_LE(a.right, spans[i].x + spans[i].width);
        } else {
          // An outside label has to start at or beyond the grid's right edge, eight bit widths
          // from grid_x. Default measures are right here because grid_spans was called without
          // any.
          EXPECT_GE(a.left, vm::grid_measures().grid_x + 8 * vm::grid_measures().bit_width);
        }
        if (spans[i].bits == 1) {
          EXPECT_FALSE(spans[i].label_inside) << spans[i].label;
        }
        // Starting at i + 1 compares each pair once and never a label with itself.
        for (std::size_t j = i + 1; j < spans.size(); ++j)
          EXPECT_FALSE(overlap(a, label_box(spans[j]))) << spans[i].label << " and " << spans[j].label;
      }
    }
  }
}

TEST(html_layout, the_page_draws_the_spans_of_the_layout) {
  vm::can_matrix matrix;
  matrix.node = "ecu0";
  matrix.ipdus.push_back(ipdu_with({{4, 12}, {16, 3}}));
  // ipdu_with names every frame "frame", so the second one is renamed below to tell the two apart.
  matrix.ipdus.push_back(ipdu_with({{9, 1}}, true));
  matrix.ipdus.back().name = "second";
  const std::string page = vm::html_page(matrix);
  for (const vm::matrix_ipdu& ipdu : matrix.ipdus) {
    for (const vm::grid_span& span : vm::grid_spans(ipdu)) {
      char rect[200];
      // The text is the start of the element, up to its width, so attributes after that are not
      // checked. The page draws the rectangle one unit below the span's y, and %g writes whole
      // numbers without decimals, which the page has to match.
      std::snprintf(rect, sizeof rect, "<rect class=\"span\" data-label=\"%s\" x=\"%g\" y=\"%g\" width=\"%g\"",
                    span.label.c_str(), span.x, span.y + 1, span.width);
      EXPECT_NE(std::string::npos, page.find(rect)) << rect;
    }
  }
  // The page must stand alone: no scripts, linked files or web addresses, wherever in the text
  // they occur.
  for (const char* outside : {"<script", "http:", "https:", "<link", "url(http"})
    EXPECT_EQ(std::string::npos, page.find(outside)) << outside;
}

}  // namespace
