// The main factory of a run: what the model is built with — the spec,
// definition and object builders of the core's value types and of the
// modules, the parameters of every definition type, and the OIL parser with
// the lexer that knows the modules' keywords.
#ifndef VORLANE_OSEK_OSEK_DRAVEL_FACTORY_HPP
#define VORLANE_OSEK_OSEK_DRAVEL_FACTORY_HPP

#include <memory>
#include <string>

#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_element.hpp"
#include "vorlane/osek/oil_implementation.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"

namespace vorlane::osek {

/// The main factory of a run.
class osek_dravel_factory {
public:
  /// The builders of the modules of `modules` (which must outlive it); the
  /// lexer reads with -sjis when `shift_jis`.
  osek_dravel_factory(const module_set& modules, bool shift_jis);
  osek_dravel_factory(const osek_dravel_factory&) = delete;
  osek_dravel_factory& operator=(const osek_dravel_factory&) = delete;

  /// A new OIL parser whose lexer knows the modules' keywords.
  std::shared_ptr<oil_parser> create_parser() const;
  /// The lexer's keywords.
  const oil_syntax::lexicon& lexicon() const { return lexicon_; }
  /// Whether the lexer reads with -sjis.
  bool shift_jis() const { return shift_jis_; }

  /// The modules' spec builders.
  const builder_list& spec_builders() const { return modules_->spec_builders(); }
  /// The core's attribute-definition builders: BOOLEAN, ENUM, FLOAT, INT32,
  /// UINT32, INT64, UINT64, STRING, SYMBOLNAME, DATATYPE.
  const builder_list& attr_def_builders() const { return attr_def_builders_; }
  /// The modules' reference-definition builders.
  const builder_list& ref_def_builders() const { return modules_->reference_definition_builders(); }
  /// The modules' object builders.
  const builder_list& object_builders() const { return modules_->object_builders(); }

  /// A new parameter for `definition`: an attribute parameter by the
  /// definition's type keyword, otherwise the reference parameter of the
  /// module that declares the reference keyword; set_definition has been
  /// called. A definition type without a parameter class is an internal
  /// fault.
  std::shared_ptr<oil_cpu::parameter> create_parameter(const std::shared_ptr<oil_implementation::def>& definition) const;
  /// A new attribute parameter of the value type named by the keyword
  /// (exact comparison), or nothing for any other keyword.
  static std::shared_ptr<oil_cpu::attr_param> create_attr_param(const std::string& type_keyword);

private:
  const module_set* modules_;        ///< the modules, not owned
  builder_list attr_def_builders_;   ///< the value types' definition builders
  oil_syntax::lexicon lexicon_;      ///< the lexer's keywords
  bool shift_jis_;                   ///< -sjis
};

}  // namespace vorlane::osek

#endif
