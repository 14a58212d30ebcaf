// The message catalogs: the English usage text (key of the global catalog)
// and the lookup table that module catalogs are built from.
#ifndef VORLANE_CATALOG_HPP
#define VORLANE_CATALOG_HPP

#include <cstddef>
#include <map>
#include <string>

namespace vorlane {

/// The English usage text, also the catalog key of its Japanese form.
extern const char* const usage_text;

/// One catalog pair: an English key and its Japanese text.
struct message_pair {
  const char* english_;   ///< the key, as the program passes it
  const char* japanese_;  ///< the translation
};

/// A module catalog: pairs looked up by exact byte-wise comparison of the
/// whole English text.
class message_table {
public:
  /// Builds the lookup map from `count` pairs; the first of equal keys counts.
  message_table(const message_pair* pairs, std::size_t count);
  /// The text for `language` (0 the stored English key, 1 Japanese), or
  /// `text` itself when it is not a key.
  const char* lookup(const char* text, int language) const;

private:
  std::map<std::string, const message_pair*> map_;  ///< English key -> pair
};

}  // namespace vorlane

#endif
