// The generated-file base: composing in memory, creating the file once,
// the default file comment and the include guard name.
#include "vorlane/cfg_base.hpp"

#include <cctype>
#include <ctime>
#include <fstream>
#include <ostream>
#include <streambuf>
#include <utility>

#include <boost/format.hpp>

#include "vorlane/created_files.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {

cfg_base::cfg_base(std::string module_name, std::string file_name)
    : file_name_(std::move(file_name)), module_name_(std::move(module_name)) {
  created_files::add(file_name_);
}

cfg_base::~cfg_base() = default;

void cfg_base::write_header(std::ostream& out) {
  out << boost::format("/*\n *  %1%\n *  %2% */\n") % base_file_name() % local_time_text();
}

void cfg_base::write_trailer(std::ostream&) {}

namespace {

/// A stream buffer that appends everything written to one text, so that
/// the file's text is composed in place without a copy at the end.
class text_buffer : public std::streambuf {
public:
  /// A buffer appending to `text`.
  explicit text_buffer(std::string& text) : text_(text) {}

protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) text_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    text_.append(s, static_cast<std::size_t>(n));
    return n;
  }

private:
  std::string& text_;  ///< the text being composed
};

}  // namespace

void cfg_base::create_file() {
  std::string text;
  text.reserve(4096);
  {
    text_buffer composed(text);
    std::ostream buffer(&composed);
    if (write(buffer)) write_trailer(buffer);
    buffer << '\n';
  }
  write_output_file(file_name_, text);
}

std::string cfg_base::base_file_name() const {
  std::string name = file_name_;
  const std::size_t cut = name.find_last_of("/\\");
  if (cut != std::string::npos) name.erase(0, cut + 1);
  if (name.size() >= 2 && name[1] == ':') name.erase(0, 2);
  return name;
}

std::string include_guard_name(const std::string& base_name) {
  std::string guard;
  for (const char c : base_name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && std::isalnum(byte) != 0) {
      guard += static_cast<char>(std::toupper(byte));
    } else if (byte < 0x80 && (std::ispunct(byte) != 0 || byte == ' ')) {
      guard += '_';
    } else {
      guard += (boost::format("x%x") % static_cast<unsigned>(byte)).str();
    }
  }
  return guard;
}

std::string local_time_text() {
  const std::time_t now = std::time(nullptr);
  const char* text = std::ctime(&now);
  return text != nullptr ? text : "\n";
}

}  // namespace vorlane
