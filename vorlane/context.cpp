// The process-wide table of interned file names.
#include "vorlane/context.hpp"

#include <deque>
#include <unordered_map>

namespace vorlane {

namespace {

/// Every name entered so far, by number; number 0 is the empty name.
struct name_table {
  std::deque<std::string> names_{std::string()};             ///< stable storage, by number
  std::unordered_map<std::string, std::uint32_t> numbers_{{std::string(), 0}};  ///< name -> number
};

name_table& table() {
  static name_table* t = new name_table;  // used by locations up to the very end of the process
  return *t;
}

}  // namespace

std::uint32_t file_ref::intern(const std::string& name) {
  name_table& t = table();
  auto found = t.numbers_.find(name);
  if (found != t.numbers_.end()) return found->second;
  const auto id = static_cast<std::uint32_t>(t.names_.size());
  t.names_.push_back(name);
  t.numbers_.emplace(name, id);
  return id;
}

const std::string& file_ref::name_of(std::uint32_t id) { return table().names_[id]; }

}  // namespace vorlane
