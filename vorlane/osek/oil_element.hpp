// The element tree of the OIL model: elements with names, descriptions,
// locations and dotted qualified names, element lists that build their
// children from clause lists, the root's name index and the builder helpers
// that pick the element class understanding a clause.
#ifndef VORLANE_OSEK_OIL_ELEMENT_HPP
#define VORLANE_OSEK_OIL_ELEMENT_HPP

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "vorlane/context.hpp"
#include "vorlane/osek/model_allocator.hpp"
#include "vorlane/reporter.hpp"
#include "vorlane/syntax.hpp"
#include "vorlane/zeroed_array.hpp"

namespace vorlane {
namespace osek {

class oil_root;
struct run_context;

/// Tags of the element classes that the builders and checks tell apart on
/// their hot paths, in place of dynamic_cast: each class adds its tag in
/// its constructor, so an element carries the tags of all its bases.
enum element_tag : std::uint8_t {
  tag_parameter = 1,   ///< oil_cpu::parameter
  tag_attr_param = 2,  ///< oil_cpu::attr_param
  tag_ref_param = 4,   ///< oil_cpu::ref_param
  tag_object = 8,      ///< oil_cpu::object
  tag_def = 16,        ///< oil_implementation::def
  tag_attr_def = 32,   ///< oil_implementation::attr_def
  tag_cpu = 64,        ///< oil_cpu
  tag_spec = 128       ///< oil_implementation::spec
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
  /// The data root; the root points to itself.
  oil_root* root() const { return root_; }
  /// Sets the data root.
  void set_root(oil_root* root) {
    root_ = root;
    index_node_ = 0;
  }

  /// Makes this element a child of `parent` (null for the root only), takes
  /// the root from the parent and builds the element from the tree array
  /// held by `value`.
  void attach(oil_element* parent, const syntax::value& value);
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
  std::uint8_t tags_ = 0;      ///< the element_tag bits of its classes
  syntax::token_text name_;         ///< the name as written
  syntax::token_text description_;  ///< the description text
  /// The root's name-index node that the names below this element hang
  /// from, plus 1 (0: not looked up yet); kept by the root, reset when the
  /// name, the parent or the root changes.
  mutable std::uint32_t index_node_ = 0;
  oil_element* parent_ = nullptr;  ///< enclosing element, not owned
  oil_root* root_ = nullptr;       ///< data root, not owned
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
/// qualified name. Lookups are constant in the number of names; several
/// values of one multiple attribute share one key and are appended.
class oil_root : public oil_element_list {
public:
  /// The root points to itself.
  oil_root();

  /// Enters `element` under its qualified name. A name must be unique unless
  /// the element is a parameter whose definition is multiple; a second
  /// element for a unique name is refused (false) and nothing changes.
  bool register_element(const std::shared_ptr<oil_element>& element);
  /// The first element registered under the name, or an empty handle.
  std::shared_ptr<oil_element> find_element(const std::string& qualified_name) const;
  /// The element registered at position `index` (0-based) under the name, or
  /// an empty handle for an unknown name or an index out of range.
  std::shared_ptr<oil_element> find_element_at(const std::string& qualified_name, long index) const;
  /// Number of elements registered under the name.
  std::size_t count_elements(const std::string& qualified_name) const;
  /// find_element_at for the qualified name of `parent` + "." + `name`,
  /// without forming that text; `parent` is the root or has a name.
  std::shared_ptr<oil_element> find_child_element(const oil_element& parent, const std::string& name,
                                                  long index = 0) const;
  // Lookups below a known node (used by the CPU objects' typed reads, which
  // keep their own node): no qualified name is formed.
  /// The elements registered under one name.
  using element_handles = std::vector<std::shared_ptr<oil_element>>;
  /// The node that the names below `parent` hang from, or -1 while there is
  /// none yet or when a named ancestor's name holds a dot (then only the
  /// qualified-name lookups apply). A node once there stays.
  long index_node(const oil_element& parent) const;
  /// The node of `path` below `node` (from index_node): one name, or several
  /// joined by "." read the way find_element reads the rest of a qualified
  /// name; -1 when the path names no node.
  long node_below(long node, const std::string& path) const;
  /// Number of elements under `node` (0 for -1).
  std::size_t count_at(long node) const;
  /// The element at `index` under `node`, or an empty handle.
  std::shared_ptr<oil_element> element_at(long node, long index) const;
  /// Appends the elements under `node` (none for -1) to `out` in
  /// registration order.
  void elements_at(long node, element_handles& out) const;

  /// register_element for `element` right after `previous` was registered
  /// with the same parent and name (the values of one multiple attribute):
  /// the node found for `previous` is taken as it stands, and room is made
  /// for `more` further elements of that name at once.
  bool register_after(const std::shared_ptr<oil_element>& element, const oil_element& previous, std::size_t more);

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
  /// register_element with the node of `element` known.
  bool register_at(long node, const std::shared_ptr<oil_element>& element, std::size_t more);
  /// The node of a qualified name text, or -1.
  long node_of_text(const std::string& qualified_name) const;

  // The name index is a tree of names: node 0 stands for the root's ".",
  // every other node for one qualified name, reached from its parent node
  // by one interned name. Several elements can share a node (values of a
  // multiple attribute, objects of different types with one name).
  /// One slot of the node table: the key (parent node, name number) and the
  /// node it leads to; node 0 (the root's) is never a child, so 0 marks a
  /// free slot.
  struct child_slot {
    std::uint32_t parent_;  ///< the parent node
    std::uint32_t name_;    ///< the name number
    std::uint32_t node_;    ///< the child node, 0 for a free slot
  };

  /// The first element of each node, in blocks that never move (a growing
  /// vector would copy them all and take new pages each time it doubles).
  class node_list {
  public:
    node_list() = default;
    node_list(const node_list&) = delete;
    node_list& operator=(const node_list&) = delete;
    /// Destroys the handles and gives the blocks back.
    ~node_list();
    /// Appends an empty handle.
    void emplace_back();
    /// The handle of node `i`, which must be below size().
    std::shared_ptr<oil_element>& operator[](std::size_t i) { return blocks_[i >> block_bits][i & block_mask]; }
    /// The handle of node `i`, which must be below size().
    const std::shared_ptr<oil_element>& operator[](std::size_t i) const {
      return blocks_[i >> block_bits][i & block_mask];
    }
    /// The number of nodes.
    std::size_t size() const { return size_; }

  private:
    static constexpr unsigned block_bits = 10;  ///< 1024 handles (16 KiB) a block
    static constexpr std::size_t block_mask = (std::size_t(1) << block_bits) - 1;  ///< index within a block
    std::vector<std::shared_ptr<oil_element>*> blocks_;  ///< the blocks, owned
    std::size_t size_ = 0;                               ///< handles in use
  };

  /// The slot of (parent, name): the one holding it, or the free one where it goes.
  std::size_t slot_of(std::uint32_t parent, std::uint32_t name) const;
  zeroed_array<child_slot> children_{256};  ///< open-addressing table, a power of two
  /// The first element of each node (empty for none); the later ones
  /// (values of a multiple attribute, and the like) are kept in more_.
  node_list nodes_;
  std::unordered_map<std::uint32_t, std::vector<std::shared_ptr<oil_element>>> more_;  ///< second and later, by node
  std::uint32_t last_more_node_ = 0;                              ///< the node last appended to in more_
  std::vector<std::shared_ptr<oil_element>>* last_more_ = nullptr;  ///< its list, null before the first
  const run_context* run_ = nullptr;                             ///< the run's context, not owned
};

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
  std::shared_ptr<oil_element> result = make_model_element<T>();
  result->set_location(token.location);
  return result;
}

/// create_if_keyword for a keyword entered as a token text: the texts are
/// compared by number.
template <class T>
std::shared_ptr<oil_element> create_if_keyword(const syntax::tree_array& array, const syntax::token_text& keyword) {
  const syntax::token& token = required_token(array);
  if (token.value_ != keyword) return nullptr;
  std::shared_ptr<oil_element> result = make_model_element<T>();
  result->set_location(token.location);
  return result;
}

/// `element` as a T when it carries T's tag (T::tag), otherwise null.
template <class T, class E>
T* element_cast(E* element) {
  return element != nullptr && element->has_tag(T::tag) ? static_cast<T*>(element) : nullptr;
}

/// The tree array held by `value`, which must hold one.
const syntax::tree_array& array_of(const syntax::value& value);

}  // namespace osek
}  // namespace vorlane

#endif
