// The FLOAT attribute type: conversion to 32-bit floats, bounds and the
// value test.
#include "vorlane/osek/oil_float.hpp"

#include "vorlane/osek/oil_clauses.hpp"

#include <cerrno>
#include <cstdlib>

namespace vorlane {
namespace osek {

namespace {
const double largest_float = 3.40282347e+38;  ///< the largest finite 32-bit float
}

bool convert_float(const syntax::token& value, float& out) {
  const std::string& text = value.value_;
  const char* begin = text.c_str();
  char* stop = nullptr;
  errno = 0;
  const double d = std::strtod(begin, &stop);
  const bool range_error = errno == ERANGE;
  // Only characters left after the converted part are invalid: an empty
  // text converts to nothing and leaves nothing, so the value stays empty.
  if (*stop != '\0') error(value.where(), "invalid attribute value `%1%'", text);
  if (range_error || !(-largest_float <= d && d <= largest_float)) return false;
  out = static_cast<float>(d);
  return true;
}

void oil_float::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  const attr_def_clause parts(clause);
  lower_ = -3.40282347e+38f;
  upper_ = 3.40282347e+38f;
  const range_clause range(parts.type_part());
  if (!range.empty()) {
    const syntax::token& lower = range.lower();
    const syntax::token& upper = range.upper();
    if (!convert_float(lower, lower_)) error(lower.where(), "`%1%' is out of range", lower.value_);
    if (!convert_float(upper, upper_)) error(upper.where(), "`%1%' is out of range", upper.value_);
    if (upper_ < lower_) error(upper.where(), "upper bound is less than lower bound");
  }
  set_name_from(parts.name_part());
}

std::string oil_float::def::type_name() const { return "FLOAT"; }

bool oil_float::def::accepts_value(const syntax::token& value) const {
  float v = 0;
  return convert_float(value, v) && lower_ <= v && v <= upper_;
}

}  // namespace osek
}  // namespace vorlane
