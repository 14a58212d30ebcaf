// A source location: the file a line came from and its 1-based line number.
#ifndef VORLANE_CONTEXT_HPP
#define VORLANE_CONTEXT_HPP

#include <memory>
#include <ostream>
#include <string>

namespace vorlane {

/// A file name shared by every location in that file. Tokens and lines copy
/// locations often; sharing the name keeps a copy to one reference count.
class file_ref {
public:
  file_ref() = default;
  file_ref(const std::string& name) : name_(std::make_shared<const std::string>(name)) {}
  file_ref(const char* name) : file_ref(std::string(name)) {}

  /// The name as the file was opened; empty for a default-constructed name.
  const std::string& str() const { return name_ ? *name_ : empty(); }
  operator const std::string&() const { return str(); }
  bool empty_name() const { return str().empty(); }

  friend bool operator==(const file_ref& a, const file_ref& b) {
    return a.name_ == b.name_ || a.str() == b.str();
  }
  friend bool operator!=(const file_ref& a, const file_ref& b) { return !(a == b); }
  friend std::ostream& operator<<(std::ostream& os, const file_ref& f) { return os << f.str(); }

private:
  static const std::string& empty() {
    static const std::string e;
    return e;
  }
  std::shared_ptr<const std::string> name_;
};

/// A location; a line of 0 or less means "no location".
struct context {
  file_ref file_;  ///< file name as the preprocessor opened it
  long line_ = 0;  ///< 1 is the first line

  context() = default;
  context(file_ref file, long line) : file_(std::move(file)), line_(line) {}
  bool has_location() const { return line_ > 0; }
};

}  // namespace vorlane

#endif
