// A source location: the file a line came from and its 1-based line number.
#ifndef VORLANE_CONTEXT_HPP
#define VORLANE_CONTEXT_HPP

#include <cstdint>
#include <ostream>
#include <string>

namespace vorlane {

/// A file name, interned: every distinct name is stored once for the whole
/// process and a file_ref is its number, so locations copy and compare as
/// two integers. The names live until the process ends.
class file_ref {
public:
  file_ref() = default;
  file_ref(const std::string& name) : id_(intern(name)) {}
  file_ref(const char* name) : file_ref(std::string(name)) {}

  /// The name as the file was opened; empty for a default-constructed name.
  const std::string& str() const { return name_of(id_); }
  operator const std::string&() const { return str(); }
  bool empty_name() const { return str().empty(); }
  /// The number of the name: equal names have equal numbers, 0 is the empty name.
  std::uint32_t id() const { return id_; }

  friend bool operator==(const file_ref& a, const file_ref& b) { return a.id_ == b.id_; }
  friend bool operator!=(const file_ref& a, const file_ref& b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const file_ref& f) { return os << f.str(); }

private:
  /// The number of `name`, entering it on first use; 0 is the empty name.
  static std::uint32_t intern(const std::string& name);
  /// The name with number `id`.
  static const std::string& name_of(std::uint32_t id);
  std::uint32_t id_ = 0;  ///< number of the interned name
};

/// A location; a line of 0 or less means "no location". The column, where
/// it is known, is the byte of the logical line the preprocessor delivered
/// (the located text maps it back to the source's line and column); dravel's
/// own diagnostics never show it.
struct context {
  file_ref file_;            ///< file name as the preprocessor opened it
  std::uint32_t column_ = 0; ///< 1 is the first byte of the line; 0: not known
  long line_ = 0;            ///< 1 is the first line

  context() = default;
  context(file_ref file, long line, std::uint32_t column = 0) : file_(std::move(file)), column_(column), line_(line) {}
  bool has_location() const { return line_ > 0; }
};
static_assert(sizeof(context) <= 16, "a location stays two words");

}  // namespace vorlane

#endif
