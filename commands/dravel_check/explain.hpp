// What dravel-check adds to dravel's messages about the model: the name
// that was meant ("did you mean"), the values or the range a definition
// allows, and a note at the definition.
#ifndef COMMANDS_DRAVEL_CHECK_EXPLAIN_HPP
#define COMMANDS_DRAVEL_CHECK_EXPLAIN_HPP

#include "commands/dravel_check/check_diagnostics.hpp"
#include "commands/dravel_check/silent_cases.hpp"
#include "vorlane/osek/oil_data.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane::check {

/// Explains the errors of one run over its parse tree and its model (as
/// far as it is built when the error comes).
class model_explainer {
public:
  /// `file` is the parse tree of the whole file (the clause of version,
  /// IMPLEMENTATION and CPU); both must outlive the explainer's use.
  model_explainer(const syntax::tree_array& file, const osek::oil_data& data) : file_(file), data_(data) {}

  /// Adds what it can to `d`: for "undefined attribute" the nearest
  /// attribute the object type (or the enumerator) defines, for "out of
  /// range" the allowed values or range with a note at the definition, for
  /// an undefined object the nearest object of the referenced type, for a
  /// redefinition of an object or a parameter a note at the first
  /// definition.
  void operator()(check_diagnostic& d) const;

private:
  /// A parameter written twice in one list: the place of the second, and
  /// a note at the first.
  void explain_parameter_redefinition(check_diagnostic& d) const;

  const syntax::tree_array& file_;
  const osek::oil_data& data_;
};

/// Where the parameters are written, read from the parse tree of the file
/// (the clause of version, IMPLEMENTATION and CPU).
class tree_places : public written_places {
public:
  explicit tree_places(const syntax::tree_array& file) : file_(file) {}
  /// The name token of the first parameter `path` written in the object
  /// named `object`.
  context parameter(const std::string& object, const std::vector<std::string>& path) const override;
  /// The column of a parameter's name written at `line` of `file`: the one
  /// named one of `names` when several are written there; 0 when none is.
  std::uint32_t column_of(const std::string& file, long line, const std::vector<std::string>& names) const;
  /// The names that the parameters of the object named `object` give as
  /// values (among them the objects it refers to).
  std::vector<std::string> named_by(const std::string& object) const;
  /// The type keyword of the object named `object`; empty when none is.
  std::string type_of(const std::string& object) const;

private:
  const syntax::tree_array& file_;
};

}  // namespace vorlane::check

#endif
