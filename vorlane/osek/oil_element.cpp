// The element tree: attaching and building elements, descriptions,
// qualified names, child lists, the root's name index and the builders.
#include "vorlane/osek/oil_element.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace vorlane {
namespace osek {

oil_element::oil_element() = default;
oil_element::~oil_element() = default;

void oil_element::dump(std::ostream&) const {}

void oil_element::attach_to(oil_element* parent) {
  parent_ = parent;
  index_node_ = 0;
}

void oil_element::attach(oil_element* parent, const syntax::value& value) {
  attach_to(parent);
  const syntax::tree_array* tree_array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(tree_array != 0);
  build(*tree_array);
}

void oil_element::set_description(const syntax::value& value) {
  // The grammar holds a written description as its string token itself.
  if (const syntax::token* text = syntax::get_token(value)) {
    description_ = text->value_;
    return;
  }
  const syntax::tree_array* array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(array != 0);
  if (array->empty()) {
    description_ = syntax::token_text();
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
  parts.push_back(&name_.str());
  for (const oil_element* e = parent_; e != nullptr; e = e->parent_) {
    if (!e->name_.empty()) parts.push_back(&e->name_.str());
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

oil_root::oil_root() {
  is_root_ = true;
  nodes_.emplace_back();  // node 0, the root's "."
}

long oil_root::find_child_node(long parent, const syntax::token_text& name) const {
  const std::uint32_t node = names_.child(static_cast<std::uint32_t>(parent), name.id());
  return node == 0 ? -1 : static_cast<long>(node);
}

long oil_root::child_node(long parent, const syntax::token_text& name, bool create) {
  if (!create) return find_child_node(parent, name);
  const std::uint32_t node = names_.add_child(static_cast<std::uint32_t>(parent), name.id());
  if (node >= nodes_.size()) nodes_.emplace_back();
  return static_cast<long>(node);
}

long oil_root::prefix_node(const oil_element* e, bool create) {
  // Most often the element's own node is known (an element registered after
  // its children) or its parent's (the second and later children of one
  // parent): no walk up.
  if (e != nullptr && e->index_node_ != 0 && e->root() == this) return static_cast<long>(e->index_node_) - 1;
  if (e != nullptr && e->index_node_ == 0 && e->parent_ != nullptr && e->parent_->index_node_ != 0 &&
      e->parent_->root() == this) {
    long node = static_cast<long>(e->parent_->index_node_) - 1;
    if (!e->name_text().empty()) node = child_node(node, e->name_text(), create);
    if (node >= 0 && e->root() == this) e->index_node_ = static_cast<std::uint32_t>(node) + 1;
    return node;
  }
  // The elements up to the nearest one whose node is known (or the top),
  // innermost first; then their nodes outermost first, each remembered.
  const oil_element* chain[64];
  std::vector<const oil_element*> more;
  std::size_t count = 0;
  long node = 0;
  for (; e != nullptr; e = e->parent()) {
    if (e->index_node_ != 0 && e->root() == this) {
      node = static_cast<long>(e->index_node_) - 1;
      break;
    }
    if (count < 64)
      chain[count++] = e;
    else
      more.push_back(e);
  }
  const auto step = [&](const oil_element* x) {
    if (!x->name_text().empty()) node = child_node(node, x->name_text(), create);
    if (node >= 0 && x->root() == this) x->index_node_ = static_cast<std::uint32_t>(node) + 1;
  };
  for (auto it = more.rbegin(); it != more.rend() && node >= 0; ++it) step(*it);
  while (count > 0 && node >= 0) step(chain[--count]);
  return node;
}

long oil_root::node_of(const oil_element* e, bool create) {
  if (e == nullptr) return 0;
  if (!e->name_text().empty()) return prefix_node(e, create);
  const long prefix = prefix_node(e->parent(), create);
  return prefix < 0 ? -1 : child_node(prefix, e->name_text(), create);
}

long oil_root::node_of_text(const std::string& qualified_name) const {
  // ".a.b.c": names joined by dots behind a leading dot. A name may itself
  // hold a dot (the version "2.5"), so when a piece names no node the next
  // dot is taken into the name; the pieces are few and such names rare.
  if (qualified_name.empty() || qualified_name[0] != '.') return -1;
  struct step {
    std::size_t start;  ///< first character of the name being matched
    std::size_t stop;   ///< the dot (or end) the name is tried up to
    long parent;        ///< the node the name hangs from
  };
  std::vector<step> pending{{1, qualified_name.find('.', 1), 0}};
  while (!pending.empty()) {
    step s = pending.back();
    pending.pop_back();
    const std::size_t stop = s.stop == std::string::npos ? qualified_name.size() : s.stop;
    if (s.stop != std::string::npos) pending.push_back({s.start, qualified_name.find('.', s.stop + 1), s.parent});
    syntax::token_text name;
    if (stop > s.start && !syntax::token_text::find(qualified_name.data() + s.start, stop - s.start, name)) continue;
    const long node = find_child_node(s.parent, name);
    if (node < 0) continue;
    if (stop == qualified_name.size()) return node;
    pending.push_back({stop + 1, qualified_name.find('.', stop + 1), node});
  }
  return -1;
}

std::shared_ptr<oil_element> oil_root::element_at(long node) const {
  oil_element* element = node < 0 ? nullptr : nodes_[static_cast<std::size_t>(node)];
  return element == nullptr ? nullptr : unowned_handle(element);
}

bool oil_root::register_element(const std::shared_ptr<oil_element>& element) {
  VORLANE_INVARIANT(element != nullptr);
  oil_element*& entry = nodes_[static_cast<std::size_t>(node_of(element.get(), true))];
  if (entry != nullptr) return false;
  entry = element.get();
  return true;
}

std::shared_ptr<oil_element> oil_root::find_element(const std::string& qualified_name) const {
  return element_at(node_of_text(qualified_name));
}

std::shared_ptr<oil_element> oil_root::find_element_at(const std::string& qualified_name, long index) const {
  return index == 0 ? find_element(qualified_name) : nullptr;
}

std::shared_ptr<oil_element> oil_root::find_child_element(const oil_element& parent, const std::string& name) const {
  // A name with a dot spans several levels of the qualified name.
  if (name.find('.') != std::string::npos || parent.name().empty())
    return find_element(parent.qualified_name() + "." + name);
  syntax::token_text text;
  if (!name.empty() && !syntax::token_text::find(name.data(), name.size(), text)) return nullptr;
  const long prefix = const_cast<oil_root*>(this)->prefix_node(&parent, false);
  return element_at(prefix < 0 ? -1 : find_child_node(prefix, text));
}

element_pool::~element_pool() {
  for (const block& b : blocks_) {
    for (std::size_t at = 0; at < b.used_;) {
      oil_element* element = std::launder(reinterpret_cast<oil_element*>(b.bytes_.get() + at));
      at += element->pooled_size_;
      element->~oil_element();
    }
  }
}

void* element_pool::room(std::size_t size) {
  if (blocks_.empty() || blocks_.back().size_ - blocks_.back().used_ < size) {
    // The first block small (most pools hold a few elements), then each
    // twice the one before, up to 64 KiB.
    const std::size_t bytes = std::max<std::size_t>(
        size, blocks_.empty() ? 1024 : std::min<std::size_t>(std::size_t(64) << 10, blocks_.back().size_ * 2));
    blocks_.push_back(block{std::unique_ptr<unsigned char[]>(new unsigned char[bytes]), bytes, 0});
  }
  return blocks_.back().bytes_.get() + blocks_.back().used_;
}

std::shared_ptr<oil_element> create_by_builders(const builder_list& builders, const syntax::value& value) {
  const syntax::tree_array* array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(array != 0);
  for (builder_function builder : builders) {
    std::shared_ptr<oil_element> created = builder(*array);
    if (created) return created;
  }
  return nullptr;
}

const syntax::token* value_token(const syntax::value& value) {
  if (const syntax::token* t = syntax::get_token(value)) return t;
  const syntax::tree_array* array = syntax::get_tree_array(value);
  return array == nullptr ? nullptr : value_token(*array);
}

const syntax::tree_array& array_of(const syntax::value& value) {
  const syntax::tree_array* array = syntax::get_tree_array(value);
  VORLANE_INVARIANT(array != 0);
  return *array;
}

}  // namespace osek
}  // namespace vorlane
