// The CAN matrix as one self-contained page.
#ifndef COMMANDS_DRAVEL_MATRIX_HTML_PAGE_HPP
#define COMMANDS_DRAVEL_MATRIX_HTML_PAGE_HPP

#include <string>
#include <vector>

#include "commands/dravel_matrix/can_matrix.hpp"

namespace vorlane::matrix {

/// The geometry of one labelled span of an IPDU's byte grid: the part of a
/// signal (or the data ID) that lies in one byte row.
struct grid_span {
  std::string label;      ///< the signal's name ("DATAID" for the data-ID byte)
  unsigned row = 0;       ///< the data byte (0 to 7)
  unsigned first_bit = 0; ///< the first bit column, 0 for the most significant bit
  unsigned bits = 0;      ///< how many bit columns it covers
  double x = 0;           ///< its left edge in the grid's coordinates
  double width = 0;       ///< its width
  double y = 0;           ///< its top edge
  bool label_inside = true;  ///< false: the label stands beside the grid with a leader line
  double label_x = 0;     ///< where the label's text starts
  double label_y = 0;     ///< the label's baseline
};

/// The grid's measures: each bit column is `bit_width` wide, each byte row
/// `row_height` high; the grid starts at `grid_x`, `grid_y`.
struct grid_measures {
  double grid_x = 40;
  double grid_y = 24;
  double bit_width = 44;
  double row_height = 26;
};

/// The spans of `ipdu`'s grid, row by row and left to right, with the label
/// places: a label that does not fit its span stands right of the grid, one
/// line each, joined to its span by a leader.
std::vector<grid_span> grid_spans(const matrix_ipdu& ipdu, const grid_measures& measures = grid_measures());

/// The page: identifier map, the IPDU grids, the send and receive tables and
/// the driver's slots, with inline SVG and CSS only.
std::string html_page(const can_matrix& matrix);

}  // namespace vorlane::matrix

#endif
