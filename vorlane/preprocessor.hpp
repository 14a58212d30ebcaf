// The line-oriented preprocessor: #include, comments and line splicing, read
// lazily one physical line at a time, with line markers in its output.
#ifndef VORLANE_PREPROCESSOR_HPP
#define VORLANE_PREPROCESSOR_HPP

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "vorlane/context.hpp"

namespace vorlane {

/// What the command line sets for the preprocessor.
struct preprocessor_settings {
  std::vector<std::string> include_directories_;  ///< "-I" directories in command-line order
  bool shift_jis_ = false;                        ///< "-sjis": a backslash after a Shift-JIS lead byte joins no lines
};

class preprocessor {
public:
  /// Input iterator over the output characters (bytes 0..255).
  class iterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = int;
    using difference_type = std::ptrdiff_t;
    using pointer = const int*;
    using reference = int;

    iterator() = default;  ///< the end iterator
    explicit iterator(preprocessor* owner) : owner_(owner) {}
    int operator*() const;
    iterator& operator++();
    void operator++(int) { ++*this; }
    bool operator==(const iterator& other) const;
    bool operator!=(const iterator& other) const { return !(*this == other); }
    /// Hands out the next lines of the output at once and consumes them:
    /// `data` and `size` cover its characters up to and including its
    /// newline (the rest of a line already partly read, a line marker that
    /// was already begun as characters). `where` is the location the line
    /// marker that the output has before the line states, or null when it
    /// has none. `one_line` tells that the characters hold no newline but
    /// the last one (else they may be several lines). The characters stay
    /// valid until the iterator moves on; false at the end of the output.
    bool take_line(const char*& data, std::size_t& size, const context*& where, bool& one_line);
    /// The size of the input file as the file system stated it when it was
    /// opened (0 when unknown), a hint for the size of the output.
    std::size_t size_hint() const;

  private:
    bool at_end() const;
    preprocessor* owner_ = nullptr;
  };

  /// A preprocessor without include directories or Shift-JIS.
  preprocessor();
  /// A preprocessor with the include directories and the Shift-JIS switch
  /// of `settings`.
  explicit preprocessor(preprocessor_settings settings);
  preprocessor(const preprocessor&) = delete;
  preprocessor& operator=(const preprocessor&) = delete;
  virtual ~preprocessor();

  /// Opens the input file; false for an empty name. A file that cannot be
  /// opened is reported ("cannot open file `%1%'"), which ends the run.
  bool open(const std::string& file_name);
  /// Closes the stream and clears all state.
  void close();
  /// Every file opened since open() (the input, then each included file that
  /// could be opened), as the names they were opened with, in the order first
  /// opened, each once; cleared by close().
  const std::vector<std::string>& opened_files() const;
  iterator begin() { return iterator(this); }
  iterator end() { return iterator(); }


protected:
  /// Turns the physical line just read into a logical line and handles a directive.
  virtual bool process_line();
  /// A directive other than #include: accepted, the line is delivered unchanged.
  virtual bool other_directive(std::string& line, std::size_t pos, long line_number);
  /// Replaces "%:" by " #" and "??=" by "  #"; returns the code the sequence stands for.
  virtual int alternative_hash(std::string& line, std::size_t index);

private:
  friend class iterator;
  struct impl;
  impl* pimpl_;
};

}  // namespace vorlane

#endif
