// The data root: building the three sections, the version check and the
// -debug listing.
#include "vorlane/osek/oil_data.hpp"

#include <boost/format.hpp>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vorlane/osek/oil_clauses.hpp"
#include "vorlane/osek/oil_grammar.hpp"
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
    // The last line may lack its newline. The end is then the text size, and the step past it ends
    // the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // Only a line with no characters stops the copy, and whatever follows it is dropped: "a\n\nb"
    // yields just "a".
    if (line.empty()) break;
    // Only the first character changes, so "  x" becomes "| x" and the columns keep their width.
    if (ruled && line[0] == ' ') line[0] = '|';
    out << line << '\n';
    start = end + 1;
  }
}

/// A section begun by `clause` (its keyword and name), added to `list`
/// under `data`; its parts are built as they match.
template <class Section>
std::shared_ptr<Section> open_section(oil_data& data, oil_element_list::element_list& list, const syntax::tree_array& clause) {
  auto section = std::make_shared<Section>();
  section->set_location(required_token(clause).where());
  list.push_back(section);
  section->attach_to(&data);
  section->open(required_token(clause.at(1)));
  return section;
}

}  // namespace

const char* const oil_data::expected_version = "2.5";

// set_children() empties the child list and then calls build_children() below with that same list.
void oil_data::build(const syntax::tree_array& clause) { set_children(clause); }

void oil_data::add_version(const syntax::value& clause, element_list& list) {
  auto version = std::make_shared<oil_version>();
  version->set_location(required_token(array_of(clause)).where());
  version->attach(this, clause);
  // The comparison is of text, not of numbers: "2.50" does not match "2.5".
  if (version->name() != expected_version) {
    error(version->location(), "OIL_VERSION exposes %1% as version", expected_version);
  }
  list.push_back(version);
  // Registration files the element under its qualified name, so it has to follow attach(), which
  // builds the version from its clause.
  register_element(version);
}

void oil_data::build_children(const syntax::tree_array& clause, element_list& list) {
  // Each section is located at its leading keyword.
  const file_clause parts(clause);

  add_version(parts.version(), list);

  auto implementation = std::make_shared<oil_implementation>();
  implementation->set_location(section_clause(array_of(parts.implementation())).keyword().where());
  // Unlike the version, the section joins the list before attach() builds it, so implementation()
  // already finds it at index 1 while its own parts are being built.
  list.push_back(implementation);
  implementation->attach(this, parts.implementation());
  register_element(implementation);

  auto cpu = std::make_shared<oil_cpu>();
  cpu->set_location(section_clause(array_of(parts.cpu())).keyword().where());
  list.push_back(cpu);
  cpu->attach(this, parts.cpu());
  register_element(cpu);
}

oil_data::reading_builder::reading_builder(oil_data& data) : data_(data) {}

// After a failure nothing more is built, but spec trees are still released as they arrive.
void oil_data::reading_builder::take(int part, const syntax::tree_array& clause) {
  if (!failure_) {
    const diagnostic_hold::scope holding(held_);
    try {
      build(part, clause);
    } catch (...) {
      // The exception must not leave here, since matching has to go on to the end of the input.
      // finish() throws it again.
      failure_ = std::current_exception();
    }
  }
  // A spec's tree goes back once its model is built, or at once.
  if (part == oil_grammar::part_spec) syntax::tree_section::release(clause.front());
}

void oil_data::reading_builder::build(int part, const syntax::tree_array& clause) {
  // Parts go straight into the root's child list without set_children(), so nothing is cleared and
  // the order of arrival fixes the indexes that version(), implementation() and cpu() rely on.
  element_list& list = data_.children();
  switch (part) {
    case oil_grammar::part_version:
      data_.add_version(clause.front(), list);
      break;
    case oil_grammar::part_implementation_open:
      implementation_ = open_section<oil_implementation>(data_, list, clause);
      break;
    case oil_grammar::part_spec:
      // Relies on the opening part having come first, as that is what sets implementation_.
      implementation_->add_spec(clause.front(), implementation_->children());
      break;
    case oil_grammar::part_implementation_close:
      implementation_->set_description(section_clause(clause).description());
      data_.register_element(implementation_);
      break;
    case oil_grammar::part_cpu_open:
      cpu_ = open_section<oil_cpu>(data_, list, clause);
      break;
    case oil_grammar::part_object:
      cpu_->add_object(clause.front(), cpu_->children());
      break;
    case oil_grammar::part_cpu_close:
      // The CPU is not registered here as the implementation is above; finish() does that after
      // close_objects().
      cpu_->set_description(section_clause(clause).description());
      break;
    default:
      VORLANE_INVARIANT(part >= oil_grammar::part_version && part <= oil_grammar::part_cpu_close);
  }
}

void oil_data::reading_builder::finish() {
  // Written before the rethrow, so that the held reports come out even when building failed.
  held_.write();
  if (failure_) std::rethrow_exception(failure_);
  // Checked only after the rethrow, because a failure in an earlier part can leave the CPU section
  // unopened.
  VORLANE_INVARIANT(cpu_ != nullptr);
  cpu_->close_objects(cpu_->children());
  data_.register_element(cpu_);
}

std::shared_ptr<oil_version> oil_data::version() const {
  return size() >= 1 ? element_cast<oil_version>(at(0)) : nullptr;
}

std::shared_ptr<oil_implementation> oil_data::implementation() const {
  return size() >= 2 ? element_cast<oil_implementation>(at(1)) : nullptr;
}

std::shared_ptr<oil_cpu> oil_data::cpu() const {
  // The CPU is the third child, so with fewer than three this is null and dump() stops at its
  // invariant.
  return size() == 3 ? element_cast<oil_cpu>(at(2)) : nullptr;
}

void oil_data::dump(std::ostream& out) const {
  const std::shared_ptr<oil_cpu> cpu = this->cpu();
  VORLANE_INVARIANT(cpu != 0);

  // Objects by the keyword of their type, types in byte order.
  std::map<std::string, std::vector<const oil_cpu::object*>> by_type;
  for (const auto& child : cpu->children()) {
    // Children of other kinds are skipped. Within one type the objects keep their order in the CPU
    // section.
    if (const auto* o = element_cast<const oil_cpu::object>(child.get())) by_type[spec_name_of(*o)].push_back(o);
  }

  for (const auto& [type, objects] : by_type) {
    out << "Category [" << type << "]\n";
    // The number is right-aligned in ten columns: id 42 prints as eight spaces and "42", then six
    // spaces and the name.
    for (const oil_cpu::object* o : objects) out << boost::format("%10d      %s\n") % o->id() % o->name();
  }

  if (const std::shared_ptr<oil_implementation> specs = implementation()) {
    const std::size_t count = specs->size();
    for (std::size_t i = 0; i < count; ++i) {
      std::ostringstream buffer;
      specs->at(i)->dump(buffer);
      // Each spec but the last is ruled: of three, those at 0 and 1 get the "|" and the one at 2
      // keeps its spaces.
      copy_spec_lines(buffer.str(), i + 1 < count, out);
    }
  }

  for (const auto& [type, objects] : by_type) {
    out << "Object - " << type << " Object\n";
    for (const oil_cpu::object* o : objects) o->dump(out);
  }
}

}  // namespace vorlane::osek
