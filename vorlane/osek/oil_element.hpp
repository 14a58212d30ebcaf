// The element tree of the OIL model: elements with names, descriptions,
// locations and dotted qualified names, element lists that build their
// children from clause lists, the root's name index and the builder helpers
// that pick the element class understanding a clause.
#ifndef VORLANE_OSEK_OIL_ELEMENT_HPP
#define VORLANE_OSEK_OIL_ELEMENT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "vorlane/context.hpp"
#include "vorlane/osek/name_nodes.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane {
namespace osek {

class oil_root;
struct run_context;

/// Tags of the model's element classes, tested by element_cast (the one
/// cast of the model): each class adds its tag in its constructor, so an
/// element carries the tags of all its bases. A class with a tag of its own
/// names itself as `tag_owner`.
enum element_tag : std::uint8_t {
  tag_implementation = 1,  ///< oil_implementation
  tag_version = 2,         ///< oil_version
  tag_ref_param = 4,       ///< oil_cpu::ref_param
  tag_object = 8,          ///< oil_cpu::object
  tag_def = 16,            ///< oil_implementation::def
  tag_attr_def = 32,       ///< oil_implementation::attr_def
  tag_cpu = 64,            ///< oil_cpu
  tag_spec = 128           ///< oil_implementation::spec
};

/// Abstract base of every model element.
class oil_element {
public:
  oil_element();
  virtual ~oil_element();
  oil_element(const oil_element&) = delete;
  oil_element& operator=(const oil_element&) = delete;

  /// Interprets the element's own clause.
  virtual void build(const syntax::tree_array& clause) = 0;
  /// Writes the element's -debug listing; nothing here.
  virtual void dump(std::ostream& out) const;

  /// The name as written.
  const std::string& name() const { return name_.str(); }
  /// The name as an interned text.
  const syntax::token_text& name_text() const { return name_; }
  /// Replaces the name.
  void set_name(const std::string& name) { set_name(syntax::token_text(name)); }
  /// Replaces the name by an interned text.
  void set_name(const syntax::token_text& name) {
    name_ = name;
    index_node_ = 0;
  }
  /// Replaces the name.
  void set_name(const char* name) { set_name(syntax::token_text(name)); }
  /// The text of the optional `: "..."` description; empty when absent.
  const std::string& description() const { return description_.str(); }
  /// The source location; line 0 or less means none.
  const context& location() const { return location_; }
  /// Replaces the location.
  void set_location(const context& location) { location_ = location; }
  /// The enclosing element, null for the root and for unattached elements.
  oil_element* parent() const { return parent_; }
  /// Sets the enclosing element without building (for parameters that were
  /// never written and so never attached).
  void set_parent(oil_element* parent) {
    parent_ = parent;
    index_node_ = 0;
  }
  /// The data root: the topmost enclosing element when it is a root (the
  /// root is its own), otherwise null.
  oil_root* root() const;

  /// Makes this element a child of `parent` (null for the root only) and
  /// builds the element from the tree array held by `value`.
  void attach(oil_element* parent, const syntax::value& value);
  /// attach() without the building: for an element built step by step.
  void attach_to(oil_element* parent);
  /// Reads an optional description: the string token itself, or a clause
  /// (empty, or ":" and the string).
  void set_description(const syntax::value& value);
  /// The dotted name: "." then the names of the named ancestors and this
  /// element joined by "." (the root's empty name is skipped).
  std::string qualified_name() const;
  /// Whether the element is of the class with tag `tag` (or derives from it).
  bool has_tag(element_tag tag) const { return (tags_ & tag) != 0; }

protected:
  /// Marks the element as one of the class with tag `tag`.
  void add_tag(element_tag tag) { tags_ = static_cast<std::uint8_t>(tags_ | tag); }

private:
  friend class oil_root;
  friend class element_pool;
  std::uint8_t tags_ = 0;      ///< the element_tag bits of its classes
  bool is_root_ = false;       ///< the element is an oil_root
  /// The bytes the element takes in its pool (each lies right behind the
  /// one before), 0 outside any pool.
  std::uint16_t pooled_size_ = 0;
  syntax::token_text name_;         ///< the name as written
  syntax::token_text description_;  ///< the description text
  /// The root's name-index node that the names below this element hang
  /// from, plus 1 (0: not looked up yet); kept by the root, reset when the
  /// name or the parent changes.
  mutable std::uint32_t index_node_ = 0;
  oil_element* parent_ = nullptr;  ///< enclosing element, not owned
  context location_;           ///< where the element was written
};

/// An element that owns an ordered list of child elements.
class oil_element_list : public oil_element {
public:
  using element_list = std::vector<std::shared_ptr<oil_element>>;

  /// Dumps every child in list order.
  void dump(std::ostream& out) const override;
  /// Interprets a clause list and appends the resulting children to `list`.
  virtual void build_children(const syntax::tree_array& clause, element_list& list) = 0;
  /// Does nothing.
  virtual void validate();

  /// Number of children.
  std::size_t size() const { return list_.size(); }
  /// The child at `index`, which must be below size().
  std::shared_ptr<oil_element> at(std::size_t index) const;
  /// Discards the children and builds new ones from `clause`.
  void set_children(const syntax::tree_array& clause);
  /// The children in order.
  const element_list& children() const { return list_; }
  /// The children in order, for the builders that fill them.
  element_list& children() { return list_; }

private:
  element_list list_;  ///< owned children in order
};

using element_iterator = oil_element_list::element_list::const_iterator;

/// The base of the data root: keeps the index of every element by its
/// qualified name, a name for each: the version, the IMPLEMENTATION, its
/// specs, definitions and enumerators, the CPU and its objects. (The
/// parameters of an object are found through the object, see
/// oil_cpu::object.) Lookups are constant in the number of names. The index
/// owns none of them: each is kept by the element list (or the block) it
/// lies in, as long as the root; the handles it gives out own nothing.
class oil_root : public oil_element_list {
public:
  /// The root is its own.
  oil_root();

  /// Enters `element` under its qualified name; a second element for a
  /// name is refused (false) and nothing changes. The element must live as
  /// long as the root.
  bool register_element(const std::shared_ptr<oil_element>& element);
  /// The element registered under the name, or an empty handle.
  std::shared_ptr<oil_element> find_element(const std::string& qualified_name) const;
  /// The element registered at position `index` (0-based) under the name: a
  /// name holds one element, so only index 0 finds one.
  std::shared_ptr<oil_element> find_element_at(const std::string& qualified_name, long index) const;
  /// find_element for the qualified name of `parent` + "." + `name`,
  /// without forming that text; `parent` is the root or has a name.
  std::shared_ptr<oil_element> find_child_element(const oil_element& parent, const std::string& name) const;

  /// The context of the run this tree is built in (null until set).
  const run_context* run() const { return run_; }
  /// Sets the run context; set before the root is attached.
  void set_run(const run_context* run) { run_ = run; }

private:
  /// The node of the name `name` under the node `parent`; with `create`, a
  /// missing node is made, otherwise none (-1) is returned.
  long child_node(long parent, const syntax::token_text& name, bool create);
  /// child_node without creating.
  long find_child_node(long parent, const syntax::token_text& name) const;
  /// The node of the qualified name of `e` (the root's node for null).
  long node_of(const oil_element* e, bool create);
  /// The node that the names below `e` hang from: `e`'s own node when it has
  /// a name, otherwise that of its nearest named ancestor (the root's node 0);
  /// remembered in the elements on the way.
  long prefix_node(const oil_element* e, bool create);
  /// The node of a qualified name text, or -1.
  long node_of_text(const std::string& qualified_name) const;
  /// The element of `node`, or an empty handle.
  std::shared_ptr<oil_element> element_at(long node) const;

  name_nodes names_;  ///< the tree of qualified names
  /// The element of each node (null for none), in pieces that never move
  /// (a growing vector would have all of them twice for a while).
  std::deque<oil_element*> nodes_;
  const run_context* run_ = nullptr;  ///< the run's context, not owned
};

inline oil_root* oil_element::root() const {
  const oil_element* top = this;
  while (top->parent_ != nullptr) top = top->parent_;
  return top->is_root_ ? static_cast<oil_root*>(const_cast<oil_element*>(top)) : nullptr;
}

/// Storage for elements that live exactly as long as it does: they are made
/// one after the other in blocks, with no count of their own, and destroyed
/// with the pool. A handle to a pooled element owns nothing.
class element_pool {
public:
  element_pool() = default;
  element_pool(const element_pool&) = delete;
  element_pool& operator=(const element_pool&) = delete;
  ~element_pool();

  /// A new T in the pool.
  template <class T>
  T* make() {
    static_assert(alignof(T) <= alignof(oil_element), "pooled elements lie one after the other");
    constexpr std::size_t size = (sizeof(T) + alignof(oil_element) - 1) / alignof(oil_element) * alignof(oil_element);
    static_assert(size <= 0xFFFF, "a pooled element's size fits its field");
    void* place = room(size);
    T* made = new (place) T();
    oil_element* element = made;
    VORLANE_INVARIANT(static_cast<void*>(element) == place);
    element->pooled_size_ = static_cast<std::uint16_t>(size);
    blocks_.back().used_ += size;
    return made;
  }

private:
  /// Room for `size` bytes behind the last element of the last block, in a
  /// new block when there is not enough; taken once the element is made.
  void* room(std::size_t size);

  struct block {
    std::unique_ptr<unsigned char[]> bytes_;  ///< each larger than the one before, up to a bound
    std::size_t size_;                        ///< its size
    std::size_t used_;                        ///< the bytes of the elements made in it, from its start
  };
  std::vector<block> blocks_;  ///< the blocks in order
};

/// A handle to `element` that owns nothing (the element's storage keeps it).
inline std::shared_ptr<oil_element> unowned_handle(oil_element* element) {
  return std::shared_ptr<oil_element>(std::shared_ptr<oil_element>(), element);
}

/// A builder: creates the element for a clause, or nothing when the clause
/// is not its kind.
using builder_function = std::shared_ptr<oil_element> (*)(const syntax::tree_array& array);
using builder_list = std::vector<builder_function>;

/// Asks the builders in order with the tree array held by `value`; the first
/// element created is returned, an empty handle when none answers.
std::shared_ptr<oil_element> create_by_builders(const builder_list& builders, const syntax::value& value);

// The token getters: every read of a token from the parse tree goes
// through these (or through the clause views built on them).

/// The leading token of a clause: item 0 when it is a token, otherwise
/// null (an empty clause, or one that starts with a nested clause).
inline const syntax::token* value_token(const syntax::tree_array& clause) {
  return clause.empty() ? nullptr : syntax::get_token(clause.front());
}

/// The token of a value part: the value itself when it holds a token,
/// otherwise item 0 of the array it holds (for a number clause). Null when
/// neither holds a token.
const syntax::token* value_token(const syntax::value& value);

/// value_token of a clause whose leading token the grammar guarantees.
inline const syntax::token& required_token(const syntax::tree_array& clause) {
  const syntax::token* token = value_token(clause);
  VORLANE_INVARIANT(token != 0);
  return *token;
}

/// value_token of a value part whose token the grammar guarantees.
inline const syntax::token& required_token(const syntax::value& value) {
  const syntax::token* token = value_token(value);
  VORLANE_INVARIANT(token != 0);
  return *token;
}

/// The common body of every builder: when item 0 of the array is the token
/// `keyword` (exact, case-sensitive), a new T located at that token.
template <class T>
std::shared_ptr<oil_element> create_if_keyword(const syntax::tree_array& array, const char* keyword) {
  const syntax::token& token = required_token(array);
  // Most builders asked are not the one: their keyword differs at once.
  const std::string& text = token.value_.str();
  if (text.empty() ? *keyword != '\0'
                   : (text[0] != *keyword || std::strcmp(text.c_str(), keyword) != 0 ||
                      std::strlen(keyword) != text.size()))
    return nullptr;
  std::shared_ptr<oil_element> result = std::make_shared<T>();
  result->set_location(token.where());
  return result;
}

/// create_if_keyword for a keyword entered as a token text: the texts are
/// compared by number.
template <class T>
std::shared_ptr<oil_element> create_if_keyword(const syntax::tree_array& array, const syntax::token_text& keyword) {
  const syntax::token& token = required_token(array);
  if (token.value_ != keyword) return nullptr;
  std::shared_ptr<oil_element> result = std::make_shared<T>();
  result->set_location(token.where());
  return result;
}

/// create_if_keyword for an element made in `pool`.
template <class T>
T* place_if_keyword(const syntax::tree_array& array, const syntax::token_text& keyword, element_pool& pool) {
  const syntax::token& token = required_token(array);
  if (token.value_ != keyword) return nullptr;
  T* result = pool.make<T>();
  result->set_location(token.where());
  return result;
}

/// `element` as a T (T or a class derived from it), or null when it is
/// not one: the classes of the model are told by their tags.
template <class T, class E>
T* element_cast(E* element) {
  using U = std::remove_const_t<T>;
  static_assert(std::is_same_v<typename U::tag_owner, U>, "element_cast tells the classes with a tag of their own");
  return element != nullptr && element->has_tag(U::tag) ? static_cast<T*>(element) : nullptr;
}

/// element_cast on a shared handle, sharing its ownership.
template <class T>
std::shared_ptr<T> element_cast(const std::shared_ptr<oil_element>& element) {
  return element_cast<T>(element.get()) != nullptr ? std::static_pointer_cast<T>(element) : nullptr;
}

/// The tree array held by `value`, which must hold one.
const syntax::tree_array& array_of(const syntax::value& value);

}  // namespace osek
}  // namespace vorlane

#endif
