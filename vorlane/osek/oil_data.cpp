// The data root: building the three sections, the version check and the
// -debug listing.
#include "vorlane/osek/oil_data.hpp"

#include <boost/format.hpp>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

namespace {

/// Copies the lines of `text` to `out` up to the first empty line; with
/// `ruled`, a leading space of a line becomes "|". Every copied line ends
/// with a newline.
void copy_spec_lines(const std::string& text, bool ruled, std::ostream& out) {
  std::string::size_type start = 0;
  while (start < text.size()) {
    std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.empty()) break;
    if (ruled && line[0] == ' ') line[0] = '|';
    out << line << '\n';
    start = end + 1;
  }
}

}  // namespace

const char* const oil_data::expected_version = "2.5";

void oil_data::build(const syntax::tree_array& clause) { set_children(clause); }

void oil_data::build_children(const syntax::tree_array& clause, element_list& list) {
  // Each section is located at its leading keyword.
  const file_clause parts(clause);

  auto version = std::make_shared<oil_version>();
  version->set_location(required_token(array_of(parts.version())).location);
  version->attach(this, parts.version());
  if (version->name() != expected_version) {
    error(version->location(), "OIL_VERSION exposes %1% as version", expected_version);
  }
  list.push_back(version);
  register_element(version);

  auto implementation = std::make_shared<oil_implementation>();
  implementation->set_location(section_clause(array_of(parts.implementation())).keyword().location);
  list.push_back(implementation);
  implementation->attach(this, parts.implementation());
  register_element(implementation);

  auto cpu = std::make_shared<oil_cpu>();
  cpu->set_location(section_clause(array_of(parts.cpu())).keyword().location);
  list.push_back(cpu);
  cpu->attach(this, parts.cpu());
  register_element(cpu);
}

std::shared_ptr<oil_version> oil_data::version() const {
  return size() >= 1 ? element_cast<oil_version>(at(0)) : nullptr;
}

std::shared_ptr<oil_implementation> oil_data::implementation() const {
  return size() >= 2 ? element_cast<oil_implementation>(at(1)) : nullptr;
}

std::shared_ptr<oil_cpu> oil_data::cpu() const {
  return size() == 3 ? element_cast<oil_cpu>(at(2)) : nullptr;
}

void oil_data::dump(std::ostream& out) const {
  const std::shared_ptr<oil_cpu> cpu = this->cpu();
  VORLANE_INVARIANT(cpu != 0);

  // Objects by the keyword of their type, types in byte order.
  std::map<std::string, std::vector<const oil_cpu::object*>> by_type;
  for (const auto& child : cpu->children()) {
    if (const auto* o = element_cast<const oil_cpu::object>(child.get())) by_type[spec_name_of(*o)].push_back(o);
  }

  for (const auto& [type, objects] : by_type) {
    out << "Category [" << type << "]\n";
    for (const oil_cpu::object* o : objects) out << boost::format("%10d      %s\n") % o->id() % o->name();
  }

  if (const std::shared_ptr<oil_implementation> specs = implementation()) {
    const std::size_t count = specs->size();
    for (std::size_t i = 0; i < count; ++i) {
      std::ostringstream buffer;
      specs->at(i)->dump(buffer);
      copy_spec_lines(buffer.str(), i + 1 < count, out);
    }
  }

  for (const auto& [type, objects] : by_type) {
    out << "Object - " << type << " Object\n";
    for (const oil_cpu::object* o : objects) o->dump(out);
  }
}

}  // namespace vorlane::osek
