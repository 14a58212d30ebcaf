// Going on after an error of the front end: the lexer's errors (the token is
// kept as read) and the syntax errors (the list item that holds one is left
// out and the list goes on at the next ";" or "}" of the item's level).
#ifndef COMMANDS_DRAVEL_CHECK_CHECK_RECOVERY_HPP
#define COMMANDS_DRAVEL_CHECK_CHECK_RECOVERY_HPP

#include <set>
#include <string>
#include <vector>

#include "commands/dravel_check/check_diagnostics.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/syntax.hpp"

namespace vorlane::check {

/// Tokenizes `source` as dravel does. A lexical error is reported and the
/// reading goes on behind the token: the token is kept as read (an octal
/// number as the digits written), so that the parser sees what was meant.
/// Ends (rethrowing the terminator) when `diagnostics` cannot go on.
void tokenize_recovering(const syntax::text& source, const osek::oil_syntax::lexicon& words, bool shift_jis,
                         syntax::token_sequence& tokens, const check_diagnostics& diagnostics);

/// The syntax recovery of the OIL grammar, over one token sequence.
class oil_recovery : public syntax::syntax_recovery {
public:
  oil_recovery(check_diagnostics& diagnostics, const osek::module_set& modules, syntax::token_iterator begin,
               syntax::token_iterator end);

  /// A ";" that is missing at the end of a line (before a name, a keyword
  /// or a "}" on a later line) is reported there and taken as written.
  bool insert(const syntax::syntax_error_info& info, syntax::token& inserted) override;
  /// Reports a syntax error with what it can add: "missing `;' after"
  /// at the token before when the expected punctuation would have ended
  /// the line before, a near keyword ("did you mean"), and a note on
  /// implementation.oil when the file does not start with OIL_VERSION.
  void syntax_error(const syntax::syntax_error_info& info) override;
  /// Behind the failed item: after the first ";" at the item's brace level
  /// at or behind the error, or before the "}" that closes the level.
  syntax::token_iterator resume(syntax::token_iterator item, syntax::token_iterator last) override;
  /// Reports what stands where no item of a list starts (anything but the
  /// closing "}") and goes on behind it as resume() does.
  syntax::token_iterator skip(syntax::token_iterator at, syntax::token_iterator last) override;

private:
  /// The diagnostic of a syntax error.
  check_diagnostic describe(const syntax::syntax_error_info& info) const;
  /// Leaves out the tokens from `item` (with an error at `error_at`, null
  /// at the end of input) up to the end of its part and returns the end.
  syntax::token_iterator leave_out(syntax::token_iterator item, syntax::token_iterator error_at,
                                   syntax::token_iterator last);
  /// Notes the names of the tokens [item, next) and the objects around
  /// them as left out.
  void note_left_out(syntax::token_iterator item, syntax::token_iterator next);

  check_diagnostics& diagnostics_;
  std::vector<std::string> keywords_;  ///< the keywords a misspelt word may have been meant as
  std::set<std::string> object_keywords_;  ///< those of them that are object types
  syntax::token_iterator begin_;
  syntax::token_iterator end_;
  syntax::token_iterator error_at_ = nullptr;  ///< where the last syntax error was, null at the end of input
};

}  // namespace vorlane::check

#endif
