// Collecting the diagnostics of a dravel-check run.
#include "commands/dravel_check/check_diagnostics.hpp"

#include <algorithm>
#include <cstring>

namespace vorlane::check {

const char* check_diagnostics::warning_name(const std::string& english) {
  static const struct {
    const char* english;
    const char* name;
  } names[] = {
      {"not support hexadecimal number following `0X'", "hex-prefix"},
      {"cannot use C style escape sequence in OIL", "escape-sequence"},
      {"`%1%' is reserved word in language C++", "cxx-keyword"},
      {"`%1%' is reserved identifier in language C", "reserved-identifier"},
      {"`%1%' is reserved identifier in language C++", "reserved-identifier"},
      {"`%1%' is identifier of standard C library", "library-name"},
  };
  for (const auto& n : names)
    if (english == n.english) return n.name;
  return nullptr;
}

void check_diagnostics::left_out(const std::string& name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos) {
    left_out_.insert(name);
    if (references_of_)
      for (const std::string& named : references_of_(name)) referred_by_left_out_.insert(named);
    if (type_of_) {
      const std::string type = type_of_(name);
      if (!type.empty()) types_left_out_.insert(type);
    }
    return;
  }
  left_out_.insert(name.substr(dot + 1));
  left_out_parameters_.emplace(name.substr(0, dot), name.substr(dot + 1));
}

bool check_diagnostics::is_lexical_error(const std::string& english) {
  static const char* const lexical[] = {
      "not support octal numbers in OIL",
      "hexadecimal litral with sign is not supported in OIL",
      "unterminated string",
      "`%1%' is reserved word in language C",
      "`%1%' is pre-defined macro name in language C",
      "`%1%' is pre-defined macro name in language C++",
      "`%1%' is pre-defined identifier in language C",
  };
  for (const char* l : lexical)
    if (english == l) return true;
  return false;
}

bool check_diagnostics::follows_from_left_out(const check_diagnostic& d) const {
  // A check that names an object and its parameter that was left out.
  for (const std::string& object : d.arguments_)
    for (const std::string& parameter : d.arguments_)
      if (left_out_parameters_.count({object, parameter}) != 0) return true;
  const auto left_out = [&](std::size_t i) { return i < d.arguments_.size() && left_out_.count(d.arguments_[i]) != 0; };
  if (d.english_ == "undefined attribute `%1%'" || d.english_ == "object `%1%' is undefined" ||
      d.english_ == "object type `%1%' is not defined in IMPLEMENTATION")
    return left_out(0);
  if (d.english_ == "attribute `%1%.%2%' is undefined") return left_out(1);
  if (d.english_ == "`%1%' does not have a parameter `%2%'")
    return left_out(1) || (!d.arguments_.empty() && damaged_.count(d.arguments_[0]) != 0);
  // An object type whose every object was left out.
  if (d.english_ == "no %1% object") return left_out(0) || (!d.arguments_.empty() && types_left_out_.count(d.arguments_[0]) != 0);
  // An object that only an object left out referred to.
  if (d.english_ == "`%1%' is not referred from every object")
    return !d.arguments_.empty() && referred_by_left_out_.count(d.arguments_[0]) != 0;
  return false;
}

void check_diagnostics::take(diagnostic d) {
  check_diagnostic c;
  c.level_ = d.level_ == diagnostic_level::plain ? diagnostic_level::error : d.level_;
  c.where_ = source_place(d.where_);
  c.message_ = std::move(d.message_);
  if (d.english_ != nullptr) c.english_ = d.english_;
  c.arguments_ = std::move(d.arguments_);
  for (diagnostic_note& n : d.notes_) c.notes_.push_back(check_note{source_place(n.where_), std::move(n.message_)});
  if (c.level_ == diagnostic_level::warning) {
    if (const char* name = warning_name(c.english_)) c.warning_ = name;
  }
  last_fatal_ = d.level_ == diagnostic_level::fatal || d.level_ == diagnostic_level::plain;
  if (d.level_ != diagnostic_level::warning) ++taken_errors_;
  add(std::move(c));
}

void check_diagnostics::add(check_diagnostic d) {
  if (d.level_ == diagnostic_level::warning && !d.warning_.empty() && !options_.reports(d.warning_)) return;
  // Once the limit is reached nothing more is kept (the run is ending).
  if (errors_ >= max_errors) return;
  if (d.level_ != diagnostic_level::warning) {
    if (follows_from_left_out(d)) return;
    // An error at the place of a token the lexer refused follows from it
    // (a signed hexadecimal number is out of range too). A parameter's value
    // comes without a column; an error at another token of the line (the
    // object type before a refused name) is an error of its own.
    if (d.where_.has_location()) {
      for (const check_diagnostic& k : kept_) {
        if (k.level_ != diagnostic_level::warning && is_lexical_error(k.english_) && k.where_.file_ == d.where_.file_ &&
            k.where_.line_ == d.where_.line_ && (d.where_.column_ == 0 || k.where_.column_ == d.where_.column_))
          return;
      }
    }
  }
  if (explainer_) explainer_(d);
  if (column_finder_) {
    if (d.where_.has_location() && d.where_.column_ == 0) column_finder_(d.where_, d.arguments_);
    for (check_note& n : d.notes_)
      if (n.where_.has_location() && n.where_.column_ == 0) column_finder_(n.where_, d.arguments_);
  }
  // A misspelt attribute: the one it was meant as is missing because of it;
  // a misspelt reference: the object it was meant as has no referrer.
  if (!d.meant_.empty() && d.english_ == "undefined attribute `%1%'") left_out(d.meant_);
  if (!d.meant_.empty() && d.english_ == "object `%1%' is undefined") referred_by_left_out_.insert(d.meant_);
  // A misspelt object type: the object left out is one of the type meant.
  if (!d.meant_.empty() && d.english_ == "syntax error before `%1%'") left_out(d.meant_);
  if (mapper_) {
    if (d.where_.column_ > 0) d.where_ = mapper_(d.where_);
    for (check_note& n : d.notes_)
      if (n.where_.column_ > 0) n.where_ = mapper_(n.where_);
  }
  // The same diagnostic at the same place is reported once (dravel reads
  // the first tokens twice, for the version look-ahead).
  for (const check_diagnostic& k : kept_) {
    if (k.level_ == d.level_ && k.where_.file_ == d.where_.file_ && k.where_.line_ == d.where_.line_ &&
        k.where_.column_ == d.where_.column_ && k.message_ == d.message_)
      return;
  }
  if (d.level_ != diagnostic_level::warning) ++errors_;
  kept_.push_back(std::move(d));
}

}  // namespace vorlane::check
