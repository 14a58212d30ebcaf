// A middleware module as one value: its option words and usage lines, its
// lines of implementation.oil, its messages, its object types, its checks,
// the view it derives and the files it writes. The program's module list
// (program/) names each module once; everything else is read from the
// values.
//
// A module's part in a run, by phase:
// - build: its object types' builders make the specs, objects and
//   reference definitions of its keywords; an object class's build reads
//   and checks the object's own attributes;
// - check: its checks run once every object is built (the list's check
//   order, each module's in its own order); then every reference is
//   checked; then, when files are to be made, each object's check of its
//   type, in CPU order, which adds the object's row to its module's view;
// - derive: the module finishes its view (only while it is selected);
// - write: each of its files is composed from the views and written;
// - close: once every file of the run is made, its closing checks test
//   what its files say (that the C they make compiles).
#ifndef VORLANE_OSEK_MODULE_HPP
#define VORLANE_OSEK_MODULE_HPP

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "vorlane/cmdline.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane::osek {

struct module;
struct run_context;

/// The views of one run, one value of each view type: the modules' object
/// checks add their rows, their derive steps finish them, their files are
/// composed from them.
class module_views {
public:
  /// The view of type V, made (value-initialised) on first use.
  template <class V>
  V& make() {
    if (V* found = const_cast<V*>(find<V>())) return *found;
    auto made = std::make_shared<V>();
    slots_.push_back({key<V>(), made});
    return *made;
  }
  /// The view of type V, or null when none was made.
  template <class V>
  const V* find() const {
    for (const slot& s : slots_)
      if (s.key_ == key<V>()) return static_cast<const V*>(s.value_.get());
    return nullptr;
  }

private:
  /// One address per view type, told apart without run-time type information.
  template <class V>
  static const void* key() {
    static const char k = 0;
    return &k;
  }
  struct slot {
    const void* key_;               ///< the view type's key
    std::shared_ptr<void> value_;   ///< the view
  };
  std::vector<slot> slots_;  ///< the views made so far
};

/// What the check of one object is handed.
struct object_check_context {
  const run_context& run;  ///< the run
  const oil_cpu& cpu;      ///< the CPU the object belongs to
  module_views& views;     ///< the views, to which the check adds the object's row
};

/// The check of one object once every object of the CPU is built, checked
/// and numbered, and every reference resolved.
using object_check = void (*)(oil_cpu::object& object, object_check_context& context);

/// One object type of a module: its keywords, the builders of its spec,
/// objects and reference definitions, and its objects' check. Made by
/// object_type_of from the object class.
struct object_type {
  const char* keyword_ = nullptr;            ///< the object-type keyword ("CANDRV")
  const char* reference_keyword_ = nullptr;  ///< the keyword of references to it ("CANDRV_TYPE")
  builder_function build_spec_ = nullptr;    ///< makes the spec of the keyword
  builder_function build_object_ = nullptr;  ///< makes an object of the class for the keyword
  builder_function build_reference_definition_ = nullptr;  ///< makes a definition of the reference keyword
  object_check check_ = nullptr;             ///< the objects' check, null for none
};

/// A reference definition of a module's reference type.
class reference_definition final : public oil_implementation::ref_def {
public:
  /// The reference keyword.
  std::string type_name() const override { return keyword_; }
  /// Sets the reference keyword (kept, not copied).
  void set_keyword(const char* keyword) { keyword_ = keyword; }

private:
  const char* keyword_ = "";  ///< the reference keyword
};

/// A reference parameter of a module's reference type: it must name an
/// object of the type while the module is selected.
class module_reference final : public oil_cpu::ref_param {
public:
  /// A reference of the type `type` of the module `owner` (both outlive it).
  module_reference(const module& owner, const object_type& type) : owner_(&owner), type_(&type) {}
  /// Whether the module is selected in the run.
  bool must_resolve() const override;
  /// The keyword of the object type it names.
  const char* target_type() const override { return type_->keyword_; }

private:
  const module* owner_;      ///< the module of the reference type
  const object_type* type_;  ///< the type it names
};

/// Typed access to the objects of one module class T, told apart by their
/// object-type keyword T::keyword: the builder of that keyword made them.
/// Null for another element.
template <class T, class E>
T* object_of_type(E* element) {
  auto* o = element_cast<std::conditional_t<std::is_const_v<E>, const oil_cpu::object, oil_cpu::object>>(element);
  return o != nullptr && o->type_keyword() == T::keyword ? static_cast<T*>(o) : nullptr;
}

namespace detail {
template <class T>
std::shared_ptr<oil_element> build_spec_of(const syntax::tree_array& array) {
  return create_if_keyword<oil_implementation::spec>(array, T::keyword);
}
template <class T>
std::shared_ptr<oil_element> build_object_of(const syntax::tree_array& array) {
  return create_if_keyword<T>(array, T::keyword);
}
template <class T>
std::shared_ptr<oil_element> build_reference_definition_of(const syntax::tree_array& array) {
  std::shared_ptr<oil_element> made = create_if_keyword<reference_definition>(array, T::reference_keyword);
  if (made) static_cast<reference_definition&>(*made).set_keyword(T::reference_keyword);
  return made;
}
template <class T, void (*Check)(T&, object_check_context&)>
void check_of(oil_cpu::object& object, object_check_context& context) {
  Check(static_cast<T&>(object), context);
}
}  // namespace detail

/// The object type of the class T (derived from oil_cpu::object), whose
/// static members `keyword` and `reference_keyword` name its keywords (a
/// null reference keyword: no reference type); its objects have no check.
template <class T>
object_type object_type_of() {
  object_type type{T::keyword, T::reference_keyword, &detail::build_spec_of<T>, &detail::build_object_of<T>,
                   nullptr, nullptr};
  if constexpr (T::reference_keyword != nullptr) type.build_reference_definition_ = &detail::build_reference_definition_of<T>;
  return type;
}
/// The object type of the class T whose objects are checked by Check.
template <class T, void (*Check)(T&, object_check_context&)>
object_type object_type_of() {
  object_type type = object_type_of<T>();
  type.check_ = &detail::check_of<T, Check>;
  return type;
}

/// A check of the module over the CPU's objects, once all are built.
using module_check = void (*)(oil_cpu& cpu);
/// A check of what a module's file needs of the model.
using output_check = void (*)(const oil_cpu& cpu);
/// Composes the body of a module file from the views (a pure function).
using output_composer = void (*)(const module_views& views, std::string& body);
/// Finishes a module's view once every object is checked.
using view_finisher = void (*)(const oil_cpu& cpu, const run_context& run, module_views& views);
/// Adds to `names` the identifiers that a module file declares, defines or
/// refers to at file scope and that no object of the configuration names
/// (its macros, tables and types, and the target's names it uses); its
/// include guard is added by the phases.
using name_lister = void (*)(const module_views& views, std::vector<std::string>& names);
/// A check of what a module's files say, once every file of the run is
/// made: it refuses a configuration whose files would not compile.
using closing_check = void (*)(const oil_cpu& cpu, const run_context& run, const module_views& views);

/// One file of a module.
struct module_output {
  const char* file_name_ = nullptr;   ///< its name, placed in the -n directory
  bool header_ = false;               ///< a header: its body stands between include guard lines
  output_check check_ = nullptr;      ///< what it needs of the model, checked before it is made (null: nothing)
  output_composer compose_ = nullptr; ///< its body
  name_lister names_ = nullptr;       ///< its file-scope names (null: none but its include guard)
};

/// A middleware module.
struct module {
  const char* name_ = "";                       ///< what tests and messages call it ("CAN driver")
  std::vector<const char*> option_words_;       ///< the command-line words it adds ("-directnm_candrv")
  std::vector<const char*> usage_lines_;        ///< its usage text lines, each ending with a newline
  preamble_writer implementation_lines_ = nullptr;  ///< writes its lines of implementation.oil (null: none)
  catalog_function catalog_ = nullptr;          ///< its messages in the other language (null: none)
  std::vector<const char*> selecting_options_;  ///< the options that select it: its references must
                                                ///< then resolve, its view is finished, its files written
  std::vector<object_type> object_types_;       ///< its object types
  std::vector<module_check> checks_;            ///< its checks, in order
  view_finisher derive_ = nullptr;              ///< finishes its view (null: no view of its own)
  output_check before_outputs_ = nullptr;       ///< checked before its first file is placed (null: nothing)
  std::vector<module_output> outputs_;          ///< its files, in the order written
  std::vector<closing_check> closing_checks_{}; ///< its closing checks, in order (while it is selected)
};

/// Whether the options select `m`.
bool is_selected(const module& m, const option_array& options);

/// One row of a program's module list: the module and its places in the two
/// orders of a run that are not the list's own.
struct module_entry {
  const module* module_;  ///< the module
  int check_place_;       ///< its checks run in ascending check places
  int write_place_;       ///< its files are written in ascending write places
};

/// A program's modules, merged for the phases of a run: the list order (the
/// order of the usage lines, implementation.oil lines, message catalogs),
/// the check order and the write order, and what the command line, the
/// lexer and the model builders take from the modules.
class module_set {
public:
  /// The modules of `entries`, in their order. An object-type or reference
  /// keyword that two modules declare is an internal fault.
  explicit module_set(const std::vector<module_entry>& entries);

  /// The modules in list order.
  const std::vector<const module*>& modules() const { return modules_; }
  /// The modules in check order.
  const std::vector<const module*>& check_order() const { return check_order_; }
  /// The modules in write order.
  const std::vector<const module*>& write_order() const { return write_order_; }

  /// The option words, usage lines and implementation.oil writers.
  const command_line_modules& command_line() const { return command_line_; }
  /// The message catalogs, in list order.
  const std::vector<catalog_function>& catalogs() const { return catalogs_; }
  /// The object-type keywords, in list order.
  const std::vector<std::string>& object_keywords() const { return object_keywords_; }
  /// The reference keywords, in list order.
  const std::vector<std::string>& reference_keywords() const { return reference_keywords_; }
  /// The spec builders of every object type.
  const builder_list& spec_builders() const { return spec_builders_; }
  /// The object builders of every object type.
  const builder_list& object_builders() const { return object_builders_; }
  /// The reference-definition builders of every object type.
  const builder_list& reference_definition_builders() const { return reference_builders_; }

  /// The object type of the object-type keyword `keyword`, or null.
  const object_type* find_object_type(const std::string& keyword) const;
  /// A new reference parameter for the reference keyword `keyword`, or
  /// nothing when no module declares it.
  std::shared_ptr<oil_cpu::ref_param> create_reference(const std::string& keyword) const;

private:
  /// An object type with the module that declares it.
  struct typed {
    const module* module_;
    const object_type* type_;
  };
  std::vector<const module*> modules_;      ///< list order
  std::vector<const module*> check_order_;  ///< check order
  std::vector<const module*> write_order_;  ///< write order
  command_line_modules command_line_;       ///< what the command line takes
  std::vector<catalog_function> catalogs_;  ///< the catalogs
  std::vector<std::string> object_keywords_;     ///< object-type keywords
  std::vector<std::string> reference_keywords_;  ///< reference keywords
  builder_list spec_builders_;       ///< spec builders
  builder_list object_builders_;     ///< object builders
  builder_list reference_builders_;  ///< reference-definition builders
  std::vector<typed> types_;         ///< every object type
};

}  // namespace vorlane::osek

#endif
