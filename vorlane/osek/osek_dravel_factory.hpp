// The main factory of a run: what the model is built with — the spec,
// definition and object builders of the core's value types and of the
// modules, the rules of the reference definitions, and the OIL parser with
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

  /// Gives the reference definition `definition` its rule: the reference
  /// class of the module that declares its keyword, placed below the
  /// definition. A type without a reference class is an internal fault.
  void create_reference_rule(const oil_implementation::ref_def& definition) const;

private:
  const module_set* modules_;        ///< the modules, not owned
  builder_list attr_def_builders_;   ///< the value types' definition builders
  oil_syntax::lexicon lexicon_;      ///< the lexer's keywords
  bool shift_jis_;                   ///< -sjis
};

}  // namespace vorlane::osek

#endif
