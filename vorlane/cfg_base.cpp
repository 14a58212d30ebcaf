// The generated-file base: composing in memory, creating the file once,
// the default file comment and the include guard name.
#include "vorlane/cfg_base.hpp"

#include <cctype>
#include <ctime>
#include <fstream>
#include <sstream>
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

void cfg_base::create_file() {
  std::ostringstream buffer;
  if (write(buffer)) write_trailer(buffer);
  buffer << '\n';
  const std::string text = buffer.str();
  std::ofstream file(file_name_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file.is_open()) error("cannot create file `%1%'", file_name_);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  // A file that could not be written completely is no output of this run.
  if (file.fail()) error("cannot create file `%1%'", file_name_);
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
