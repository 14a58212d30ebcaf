// The FLOAT attribute type: conversion to 32-bit floats, bounds and the
// value test.
#include "vorlane/osek/oil_float.hpp"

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
  if (*stop != '\0') error(value.location, "invalid attribute value `%1%'", text);
  if (range_error || !(-largest_float <= d && d <= largest_float)) return false;
  out = static_cast<float>(d);
  return true;
}

void oil_float::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  VORLANE_INVARIANT(clause.size() == 8);
  lower_ = -3.40282347e+38f;
  upper_ = 3.40282347e+38f;
  const syntax::tree_array& range = array_of(clause[2]);
  if (!range.empty()) {
    VORLANE_INVARIANT(range.size() == 5);
    const syntax::token* lower = value_token(range[1]);
    const syntax::token* upper = value_token(range[3]);
    VORLANE_INVARIANT(lower != 0 && upper != 0);
    if (!convert_float(*lower, lower_)) error(lower->location, "`%1%' is out of range", lower->value_);
    if (!convert_float(*upper, upper_)) error(upper->location, "`%1%' is out of range", upper->value_);
    if (upper_ < lower_) error(upper->location, "upper bound is less than lower bound");
  }
  set_name_from(clause[3]);
}

std::string oil_float::def::type_name() const { return "FLOAT"; }

bool oil_float::def::accepts_value(const syntax::token& value) const {
  float v = 0;
  return convert_float(value, v) && lower_ <= v && v <= upper_;
}

}  // namespace osek
}  // namespace vorlane
