#include "commands/dravel_matrix/html_page.hpp"
namespace vorlane::matrix {
std::vector<grid_span> grid_spans(const matrix_ipdu&, const grid_measures&) { return {}; }
std::string html_page(const can_matrix&) { return "<!DOCTYPE html>\n"; }
}  // namespace vorlane::matrix
