// The reserved-name checks of OIL names: a name that is a C keyword or a
// predefined name is an error, other reserved names of C and C++ and the
// names of the standard C library give warnings.
#include "vorlane/osek/oil_reserved_words.hpp"

#include <initializer_list>
#include <string_view>
#include <unordered_set>

#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {

namespace {

/// A hashed copy of a null-terminated word list; the lists are long and
/// every name of the input is looked up.
class word_set {
public:
  explicit word_set(const char* const* words) {
    for (; *words != nullptr; ++words) set_.insert(*words);
  }
  bool contains(const std::string& word) const { return set_.count(word) != 0; }

private:
  std::unordered_set<std::string_view> set_;
};

/// The four lists, hashed once.
struct reserved_lists {
  word_set keywords{c_keywords};
  word_set macros{c_predefined_macros};
  word_set cplusplus{cplusplus_keywords};
  word_set library{c_library_names};
  /// The words of all four lists, so that a name is looked up once.
  std::unordered_set<std::string_view> any;
  reserved_lists() {
    for (const char* const* list : {c_keywords, c_predefined_macros, cplusplus_keywords, c_library_names}) {
      for (; *list != nullptr; ++list) any.insert(*list);
    }
  }
};

const reserved_lists& lists() {
  static const reserved_lists l;
  return l;
}

}  // namespace

bool is_reserved_name(const std::string& word) {
  const reserved_lists& l = lists();
  return (!word.empty() && word[0] == '_') || word.find("__") != std::string::npos ||
         l.any.count(std::string_view(word)) != 0;
}

void check_reserved_name(const syntax::token& t) {
  const word_set& keywords = lists().keywords;
  const word_set& macros = lists().macros;
  const word_set& cplusplus = lists().cplusplus;
  const word_set& library = lists().library;
  const std::string& word = t.value_;
  const context where = t.where();

  if (keywords.contains(word)) error(where, "`%1%' is reserved word in language C", word);
  if (macros.contains(word)) error(where, "`%1%' is pre-defined macro name in language C", word);
  if (word == "__cplusplus") error(where, "`%1%' is pre-defined macro name in language C++", word);

  if (cplusplus.contains(word)) {
    warning(where, "`%1%' is reserved word in language C++", word);
  } else if (word == "__func__" || word == "__VA_ARGS__") {
    error(where, "`%1%' is pre-defined identifier in language C", word);
  } else if (!word.empty() && word[0] == '_') {
    warning(where, "`%1%' is reserved identifier in language C", word);
  } else if (library.contains(word)) {
    warning(where, "`%1%' is identifier of standard C library", word);
  } else if (word.find("__") != std::string::npos) {
    warning(where, "`%1%' is reserved identifier in language C++", word);
  }
}

}  // namespace osek
}  // namespace vorlane
