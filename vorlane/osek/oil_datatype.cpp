// The DATATYPE attribute type: the reserved words and the identifier form
// of a C type name.
#include "vorlane/osek/oil_datatype.hpp"

#include <cctype>
#include <unordered_set>

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_reserved_words.hpp"
#include "vorlane/osek/oil_string.hpp"

namespace vorlane {
namespace osek {

namespace {

/// The C keywords that cannot begin a type name; those that can (the type
/// specifiers, qualifiers and storage classes) are left out.
const char* const type_forming_keywords[] = {"_Bool",   "_Complex", "char",     "short",  "int",
                                             "long",    "float",    "double",   "signed", "unsigned",
                                             "const",   "volatile", "static",   "auto",   "register",
                                             nullptr};

std::vector<const char*> compose_datatype_reserved_words() {
  std::vector<const char*> words;
  for (const char* const* w = c_keywords; *w != nullptr; ++w) {
    if (!syntax::find_word(type_forming_keywords, *w)) words.push_back(*w);
  }
  for (const char* const* w = cplusplus_keywords; *w != nullptr; ++w) words.push_back(*w);
  for (const char* const* w = c_predefined_macros; *w != nullptr; ++w) words.push_back(*w);
  words.push_back("__cplusplus");
  for (const char* const* w = c_library_names; *w != nullptr; ++w) words.push_back(*w);
  return words;
}

}  // namespace

// ---------------------------------------------------------------- DATATYPE

const std::vector<const char*>& datatype_reserved_words() {
  static const std::vector<const char*> words = compose_datatype_reserved_words();
  return words;
}

bool is_datatype_reserved_word(const std::string& text) {
  static const std::unordered_set<std::string> index(datatype_reserved_words().begin(),
                                                      datatype_reserved_words().end());
  return index.count(text) != 0;
}

void oil_datatype::def::build(const syntax::tree_array& clause) {
  attr_def::build(clause);
  set_name_from(attr_def_clause(clause).name_part());
}

std::string oil_datatype::def::type_name() const { return "DATATYPE"; }

bool oil_datatype::def::accepts_value(const syntax::token& value) const {
  require_string_literal(value);
  const std::string& text = value.value_;
  // The remaining diagnostics point at the definition, not at the value.
  if (is_datatype_reserved_word(text)) error(location(), "`%1%' is reserved word in language C++", text);
  const auto is_start = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
  if (text.empty() || !is_start(text[0])) error(location(), "invalid attribute value `%1%'", text);
  for (std::size_t i = 1; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '_') error(location(), "invalid datatype value `%1%'", text);
  }
  return true;
}

}  // namespace osek
}  // namespace vorlane
