// Test support: object classes for modules made in tests and benchmarks, a
// run context over such modules, and parsing with their keywords.
#ifndef TESTS_SUPPORT_TEST_MODULE_HPP
#define TESTS_SUPPORT_TEST_MODULE_HPP

#include <memory>
#include <string>

#include "program/program_modules.hpp"
#include "vorlane/cmdline.hpp"
#include "vorlane/osek/module.hpp"
#include "vorlane/osek/oil_cpu.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/osek_dravel_factory.hpp"
#include "vorlane/osek/run_context.hpp"
#include "vorlane/syntax.hpp"

namespace dravel_test {

/// An object class without behaviour of its own for the object-type keyword
/// `Keyword` (and the reference keyword `Reference`, none by default).
template <const char* Keyword, const char* Reference = nullptr>
class plain_object : public vorlane::osek::oil_cpu::object {
public:
  static constexpr const char* keyword = Keyword;
  static constexpr const char* reference_keyword = Reference;
};

/// The keywords of the program's modules, as the program's lexer knows them.
inline const vorlane::osek::oil_syntax::lexicon& program_words() {
  static const vorlane::osek::oil_syntax::lexicon words(vorlane::program_modules().object_keywords(),
                                                        vorlane::program_modules().reference_keywords());
  return words;
}

/// A run context over the modules `modules` (which must outlive it) with
/// the options `options` (none when null).
inline std::unique_ptr<vorlane::osek::run_context> make_test_run(const vorlane::osek::module_set& modules,
                                                                std::shared_ptr<vorlane::option_array> options = {}) {
  auto run = std::make_unique<vorlane::osek::run_context>();
  run->options_ = options ? std::move(options) : std::make_shared<vorlane::option_array>();
  run->modules_ = &modules;
  run->factory_ = std::make_shared<vorlane::osek::osek_dravel_factory>(modules, false);
  return run;
}

/// Tokenizes and parses `text` with the keywords of `run`'s modules; false
/// when the parser reports a syntax error.
inline bool parse_with(const vorlane::osek::run_context& run, const std::string& text, vorlane::syntax::value& tree) {
  vorlane::syntax::text source(text.begin(), text.end());
  const std::shared_ptr<vorlane::osek::oil_parser> parser = run.factory().create_parser();
  vorlane::syntax::token_sequence tokens;
  parser->tokenize(source, tokens);
  return parser->parse(tokens.cbegin(), tokens.cend(), tree);
}

}  // namespace dravel_test

#endif
