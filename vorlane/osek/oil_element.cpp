// The element tree: attaching and building elements, descriptions,
// qualified names, child lists, the root's name index and the builders.
#include "vorlane/osek/oil_element.hpp"

#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_implementation.hpp"

namespace vorlane {
namespace osek {

oil_element::oil_element() = default;
oil_element::~oil_element() = default;

void oil_element::dump(std::ostream&) const {}

void oil_element::attach(oil_element* parent, const syntax::value& value) {
  parent_ = parent;
  if (parent != nullptr) root_ = parent->root_;
  const syntax::tree_array* tree_array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(tree_array != 0);
  build(*tree_array);
}

void oil_element::set_description(const syntax::value& value) {
  const syntax::tree_array* array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(array != 0);
  if (array->empty()) {
    description_.clear();
    return;
  }
  VORLANE_INVARIANT(array->size() > 1);
  VORLANE_INVARIANT(get_token( array->at( 0 ) ) != 0);
  VORLANE_INVARIANT(get_token( array->at( 0 ) )->value_ == ":");
  VORLANE_INVARIANT(get_token( array->at( 1 ) ) != 0);
  description_ = syntax::get_token(array->at(1))->value_;
}

std::string oil_element::qualified_name() const {
  // Collect the named ancestors first so that the name is joined once,
  // front to back, instead of prepending to a growing text.
  std::vector<const std::string*> parts;
  parts.push_back(&name_);
  for (const oil_element* e = parent_; e != nullptr; e = e->parent_) {
    if (!e->name_.empty()) parts.push_back(&e->name_);
  }
  std::string result;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    result += '.';
    result += **it;
  }
  return result;
}

void oil_element_list::dump(std::ostream& out) const {
  for (const auto& child : list_) child->dump(out);
}

void oil_element_list::validate() {}

std::shared_ptr<oil_element> oil_element_list::at(std::size_t index) const {
  VORLANE_INVARIANT(list_.size() > index);
  return list_[index];
}

void oil_element_list::set_children(const syntax::tree_array& clause) {
  list_.clear();
  build_children(clause, list_);
}

oil_root::oil_root() { set_root(this); }

bool oil_root::register_element(const std::shared_ptr<oil_element>& element) {
  VORLANE_INVARIANT(element != nullptr);
  bool unique = true;
  if (const auto* p = element_cast<const oil_cpu::parameter>(element.get())) {
    if (p->definition() && p->definition()->multiple()) unique = false;
  }
  auto& handles = name_index_[element->qualified_name()];
  if (unique && !handles.empty()) return false;
  handles.push_back(element);
  return true;
}

std::shared_ptr<oil_element> oil_root::find_element(const std::string& qualified_name) const {
  return find_element_at(qualified_name, 0);
}

std::shared_ptr<oil_element> oil_root::find_element_at(const std::string& qualified_name, long index) const {
  auto found = name_index_.find(qualified_name);
  if (found == name_index_.end() || index < 0) return nullptr;
  if (static_cast<unsigned long>(index) >= found->second.size()) return nullptr;
  return found->second[static_cast<std::size_t>(index)];
}

std::size_t oil_root::count_elements(const std::string& qualified_name) const {
  auto found = name_index_.find(qualified_name);
  return found == name_index_.end() ? 0 : found->second.size();
}

std::shared_ptr<oil_element> create_by_builders(const builder_list& builders, const syntax::value& value) {
  const syntax::tree_array* array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(array != 0);
  for (builder_function builder : builders) {
    std::unique_ptr<oil_element> created = builder(*array);
    if (created) return std::shared_ptr<oil_element>(std::move(created));
  }
  return nullptr;
}

const syntax::token* value_token(const syntax::value& value) {
  if (const syntax::token* t = syntax::get_token(value)) return t;
  const syntax::tree_array* array = syntax::get_tree_array(value);
  if (array == nullptr || array->empty()) return nullptr;
  return syntax::get_token(array->front());
}

const syntax::tree_array& array_of(const syntax::value& value) {
  const syntax::tree_array* array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(array != 0);
  return *array;
}

}  // namespace osek
}  // namespace vorlane
