// Tests of the OIL lexer: token kinds and values, locations, the number,
// string and universal-character rules, and every lexical diagnostic with
// its severity and location, including the reserved-name lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/test_module.hpp"
#include "vorlane/osek/oil_reserved_words.hpp"
#include "vorlane/osek/oil_parser.hpp"
#include "vorlane/osek/oil_syntax.hpp"
#include "vorlane/reporter.hpp"

namespace vorlane {
namespace osek {
namespace {

/// Whether the lexer of the cases reads with -sjis.
bool shift_jis = false;

using syntax::token;
using syntax::token_sequence;

/// The text of a line marker that places the next line at t.oil line 1.
const std::string marker = "#        1 t.oil\n";

/// The tokens as "kind:value" words (a terminated run ends with "|stop"),
/// followed by the diagnostics.
struct lexed {
  // For `1 -0x10` this is "dec_number:1|stop": tokens read before an error stay in the list.
  std::string tokens;
  std::string diagnostics;
};

/// The ways of tokenizing a text.
enum class loop { generic, quick, spending };

/// lex() by the generic tokenizer loop, the separator's own loop, or the
/// parser's tokenizing that spends the text; `lines` gets the tokens' line
/// numbers.
lexed lex_by(const std::string& input, loop way, std::string& lines) {
  std::ostringstream err;
  set_diagnostic_stream(&err);
  const std::string chars = marker + input;
  syntax::text source(chars.begin(), chars.end());
  oil_syntax::separator sep(dravel_test::program_words(), shift_jis);
  token_sequence seq;
  bool stopped = false;
  try {
    // All three ways start from the same characters and fill the same kind of sequence. The
    // spending way takes the text by move, so source must not be read after it.
    if (way == loop::quick)
      sep.tokenize(source, seq);
    else if (way == loop::spending)
      oil_parser(dravel_test::program_words(), shift_jis).tokenize(std::move(source), seq);
    else
      syntax::tokenize(source, sep, seq);
  } catch (const reporter::terminator&) {
    // The exception is swallowed here and only remembered, so the tokens and diagnostics gathered
    // up to that point can still be compared.
    stopped = true;
  }
  reset_reporter_for_tests();
  lexed result;
  for (const token& v : seq) {
    const token* t = &v;
    if (!result.tokens.empty()) result.tokens += ' ';
    result.tokens += std::string(oil_syntax::token_kind_name(t->kind)) + ":" + t->value_;
    // Line and file are joined, as in "1t.oil ", so a wrong file shows up as well as a wrong line.
    // The text is appended, so the caller must pass an empty string.
    lines += std::to_string(t->location.line_) + t->location.file_.str() + " ";
  }
  // No blank goes before the mark, so a run that fails at its first token gives just "|stop".
  if (stopped) result.tokens += "|stop";
  result.diagnostics = err.str();
  return result;
}

/// The tokens and diagnostics of `input`, which both tokenizer loops must
/// give alike, locations included.
lexed lex(const std::string& input) {
  // The generic result is returned and compared with the expected text by the callers, and the
  // quick loop is held to it here. Each table of cases thus checks both loops. The input is added
  // to a failure message because this helper serves many cases.
  std::string lines, quick_lines;
  const lexed result = lex_by(input, loop::generic, lines);
  const lexed quick = lex_by(input, loop::quick, quick_lines);
  EXPECT_EQ(quick.tokens, result.tokens) << input;
  EXPECT_EQ(quick.diagnostics, result.diagnostics) << input;
  EXPECT_EQ(quick_lines, lines) << input;
  return result;
}

class OilSyntax : public ::testing::Test {
protected:
  void SetUp() override {
    reset_reporter_for_tests();
  }
  // shift_jis is shared by the whole file, so it is cleared here; otherwise a test that sets it
  // would change how later tests read their strings.
  void TearDown() override {
    reset_reporter_for_tests();
    shift_jis = false;
  }
};

// The input is a C string and ends at its first zero byte, so a text with such a byte inside
// cannot be a case here and is passed to lex() directly.
struct lex_case {
  const char* input;
  const char* tokens;
  const char* diagnostics;
};

// Takes a half-open range, so last is not read. A mismatch does not end the loop, and the
// remaining cases still run.
void expect_cases(const lex_case* first, const lex_case* last) {
  for (; first != last; ++first) {
    const lexed r = lex(first->input);
    EXPECT_EQ(r.tokens, first->tokens) << "input: " << first->input;
    EXPECT_EQ(r.diagnostics, first->diagnostics) << "input: " << first->input;
  }
}

// Numbers from the start, middle and end of the enumeration are checked. A kind inserted ahead of
// the others without a number of its own would shift the ones behind it.
TEST_F(OilSyntax, KindNumbersAreFixed) {
  EXPECT_EQ(oil_syntax::dec_number, 1);
  EXPECT_EQ(oil_syntax::string_literal, 4);
  EXPECT_EQ(oil_syntax::range_dots, 13);
  EXPECT_EQ(oil_syntax::object_type, 18);
  EXPECT_EQ(oil_syntax::reference_type, 20);
  EXPECT_EQ(oil_syntax::other, 21);
}

// A sign joins a number across blanks and line ends, so `-\n\t8` is -8, but not a name or a
// hexadecimal number, the latter being an error. A fraction needs a digit behind the dot: `1..5`
// is a range and `2. ` a number and a lone dot. An exponent without digits is not taken, so `1e+`
// falls apart into 1, e and +.
TEST_F(OilSyntax, Numbers) {
  // Leading zeros stop the run even for `09`, which is no octal number. `0X` is accepted with a
  // warning and stored as `0x`, while the digits keep their case.
  const lex_case cases[] = {
      {"0X1F", "hex_number:0x1F", "dravel: t.oil:1: warning: not support hexadecimal number following `0X'\n"},
      {"0x", "hex_number:0x", ""},
      {"0xaBc9 0", "hex_number:0xaBc9 dec_number:0", ""},
      {"\n012", "|stop", "dravel: t.oil:2: error: not support octal numbers in OIL\n"},
      {"09", "|stop", "dravel: t.oil:1: error: not support octal numbers in OIL\n"},
      {"- 5", "dec_number:-5", ""},
      {"+7 -\n\t8", "dec_number:+7 dec_number:-8", ""},
      {"1 -0x10", "dec_number:1|stop", "dravel: t.oil:1: error: hexadecimal litral with sign is not supported in OIL\n"},
      {"-foo", "other:- name:foo", ""},
      {"-", "other:-", ""},
      {"1..5", "dec_number:1 range_dots:.. dec_number:5", ""},
      {"1.5e+3 0.25 1e5 2E-1", "float_number:1.5e+3 float_number:0.25 float_number:1e5 float_number:2E-1", ""},
      {"1e", "dec_number:1 name:e", ""},
      {"1e+", "dec_number:1 name:e other:+", ""},
      {"2. ", "dec_number:2 other:.", ""},
      {"-1.5", "float_number:-1.5", ""},
      {"0x1F.5", "hex_number:0x1F other:. dec_number:5", ""},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Keywords match by case, so `True` and `candrv` are plain names. Carriage return, form feed and
// vertical tab separate tokens like blanks, and a byte that starts no other token becomes an
// `other` token without a diagnostic.
TEST_F(OilSyntax, KeywordsPunctuatorsAndOtherCharacters) {
  const lex_case cases[] = {
      {"TRUE FALSE True", "boolean:TRUE boolean:FALSE name:True", ""},
      {"OIL_VERSION IMPLEMENTATION CPU", "oil_version_keyword:OIL_VERSION section_keyword:IMPLEMENTATION "
                                         "section_keyword:CPU", ""},
      {"CANDRV CANDRV_TYPE IPDU_TYPE candrv", "object_type:CANDRV reference_type:CANDRV_TYPE "
                                              "reference_type:IPDU_TYPE name:candrv", ""},
      {"UINT32 INT32 UINT64 INT64 FLOAT ENUM STRING BOOLEAN DATATYPE SYMBOLNAME",
       "attribute_type:UINT32 attribute_type:INT32 attribute_type:UINT64 attribute_type:INT64 "
       "attribute_type:FLOAT attribute_type:ENUM attribute_type:STRING attribute_type:BOOLEAN "
       "attribute_type:DATATYPE attribute_type:SYMBOLNAME", ""},
      {"{}[],:;=..", "left_brace:{ right_brace:} left_bracket:[ right_bracket:] comma:, colon:: "
                     "semicolon:; assign:= range_dots:..", ""},
      {".@\x80\xff", "other:. other:@ other:\x80 other:\xff", ""},
      {"a\r\nb\f\vc", "name:a name:b name:c", ""},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(OilSyntax, NulByteIsAnOtherToken) {
  const lexed r = lex(std::string("a\0b", 3));
  // The length is given because the expected text holds a zero byte as well: "name:a" and "name:b"
  // take 6 characters each, "other:" with its byte 7, and the two blanks make it 21.
  EXPECT_EQ(r.tokens, std::string("name:a other:\0 name:b", 21));
}

TEST_F(OilSyntax, Strings) {
  const lex_case cases[] = {
      {"\"a b\" \"\"", "string_literal:a b string_literal:", ""},
      {"\"a\nb\"", "string_literal:a\nb", ""},
      {"\n\"a\\b\\\\c\"",
       "string_literal:a\\b\\\\c",
       "dravel: t.oil:2: warning: cannot use C style escape sequence in OIL\n"
       "dravel: t.oil:2: warning: cannot use C style escape sequence in OIL\n"
       "dravel: t.oil:2: warning: cannot use C style escape sequence in OIL\n"},
      {"\"\x95\\\"", "string_literal:\x95\\", "dravel: t.oil:1: warning: cannot use C style escape sequence in OIL\n"},
      {"x\n\"abc\n\n", "name:x|stop", "dravel: t.oil:2: error: unterminated string\n"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// In Shift JIS a backslash byte can be the second half of a character, as in 0x95 0x5C, and is
// then no escape.
TEST_F(OilSyntax, ShiftJisSecondByteBackslashIsNoEscape) {
  shift_jis = true;
  // In the last case the first backslash warns, the second follows 0x95 and is quiet, and the
  // third warns again because the byte before it is a backslash and no lead byte.
  const lex_case cases[] = {
      {"\"\x95\\\"", "string_literal:\x95\\", ""},
      {"\"\xe0\\\x81\\\"", "string_literal:\xe0\\\x81\\", ""},
      // Only the byte right before counts; a first backslash has 0 before it.
      {"\"\\\x95\\\\\"", "string_literal:\\\x95\\\\",
       "dravel: t.oil:1: warning: cannot use C style escape sequence in OIL\n"
       "dravel: t.oil:1: warning: cannot use C style escape sequence in OIL\n"},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(OilSyntax, TokenLocationIsTheLineBehindTheToken) {
  const std::string chars = marker + "a\n\n  \"x\ny\" -\n 5 - b";
  const syntax::text source(chars.begin(), chars.end());
  oil_syntax::separator sep(dravel_test::program_words(), shift_jis);
  // Both loops read the same constant text, each into a fresh sequence, so the expected lines hold
  // for either.
  for (const bool quick : {false, true}) {
  token_sequence seq;
  if (quick)
    sep.tokenize(source, seq);
  else
    syntax::tokenize(source, sep, seq);
  ASSERT_EQ(seq.size(), 5u);
  const long lines[] = {1, 4, 5, 5, 5};
  for (std::size_t i = 0; i < seq.size(); ++i) {
    EXPECT_EQ(seq[i].location.file_.str(), "t.oil");
    EXPECT_EQ(seq[i].location.line_, lines[i]) << i;
  }
  }
}

// A lone sign consumes the white space after it, so it is located on the
// line of the next character; at the end of the text only the sign is
// consumed and it keeps its own line.
TEST_F(OilSyntax, LoneSignIsLocatedBehindTheWhiteSpaceItConsumes) {
  const std::string chars = marker + "+\n\n b -\n\n";
  const syntax::text source(chars.begin(), chars.end());
  oil_syntax::separator sep(dravel_test::program_words(), shift_jis);
  for (const bool quick : {false, true}) {
  token_sequence seq;
  if (quick)
    sep.tokenize(source, seq);
  else
    syntax::tokenize(source, sep, seq);
  ASSERT_EQ(seq.size(), 3u);
  const long lines[] = {3, 3, 3};
  for (std::size_t i = 0; i < seq.size(); ++i) {
    EXPECT_EQ(seq[i].location.line_, lines[i]) << i;
  }
  }
}

// Both tokenizer loops agree on tokens that end a line, the last line
// without its newline, and tokens the quick loop leaves to the separator.
TEST_F(OilSyntax, TokensAtLineEndsAndAcrossLines) {
  // Numbers next to range dots are the tight spots: `0..0xF` and `10..2e3` must split at the dots,
  // and `1...` gives the number, the range dots and one more dot. A sign at a line end still joins
  // the number on the next line.
  const lex_case cases[] = {
      {"X = 1;\nY = 0x1F;\n\nZ=\"s\" :\"t\";", "name:X assign:= dec_number:1 semicolon:; name:Y assign:= "
       "hex_number:0x1F semicolon:; name:Z assign:= string_literal:s colon:: string_literal:t semicolon:;", ""},
      {"a\nbc\n12\n0x\n1.5\n.\n..\n\"q\"", "name:a name:bc dec_number:12 hex_number:0x float_number:1.5 "
       "other:. range_dots:.. string_literal:q", ""},
      {"a b", "name:a name:b", ""},
      {"[0..0xF] [10..2e3] 1...", "left_bracket:[ dec_number:0 range_dots:.. hex_number:0xF right_bracket:] "
       "left_bracket:[ dec_number:10 range_dots:.. float_number:2e3 right_bracket:] dec_number:1 range_dots:.. other:.", ""},
      {"[1..5] - 3 +\n4 \"a\nb\" x?", "left_bracket:[ dec_number:1 range_dots:.. dec_number:5 right_bracket:] "
       "dec_number:-3 dec_number:+4 string_literal:a\nb name:x", ""},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(OilSyntax, UniversalCharacterNamesAndStrayCharacters) {
  const lex_case cases[] = {
      {"\\u00C0abc", "name:\\u00C0abc", ""},
      {"a?\?/U0001F600b", "name:a\\U0001F600b", ""},
      {"abc? def", "name:abc name:def", ""},
      {"abc\\u0041", "name:abc name:u0041", ""},
      {"? \\", "other:? other:\\", ""},
      {"?\?/x", "other:? other:? other:/ name:x", ""},
      {"\\uD800", "other:\\ name:uD800", ""},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(OilSyntax, ReservedNames) {
  // C keywords, predefined macros and predefined identifiers stop the run, while C++ keywords,
  // library names and reserved forms only warn and the token is kept. The listed words go before
  // the general rule on underscores: `_Bool` is reported as a keyword and not as a reserved
  // identifier. Two underscores inside a name are reserved in C++ only.
  const lex_case cases[] = {
      {"auto", "|stop", "dravel: t.oil:1: error: `auto' is reserved word in language C\n"},
      {"_Bool", "|stop", "dravel: t.oil:1: error: `_Bool' is reserved word in language C\n"},
      {"__STDC_VERSION__", "|stop", "dravel: t.oil:1: error: `__STDC_VERSION__' is pre-defined macro name in language C\n"},
      {"__cplusplus", "|stop", "dravel: t.oil:1: error: `__cplusplus' is pre-defined macro name in language C++\n"},
      {"__func__", "|stop", "dravel: t.oil:1: error: `__func__' is pre-defined identifier in language C\n"},
      {"__VA_ARGS__", "|stop", "dravel: t.oil:1: error: `__VA_ARGS__' is pre-defined identifier in language C\n"},
      {"class", "name:class", "dravel: t.oil:1: warning: `class' is reserved word in language C++\n"},
      {"bool", "name:bool", "dravel: t.oil:1: warning: `bool' is reserved word in language C++\n"},
      {"_x __y", "name:_x name:__y",
       "dravel: t.oil:1: warning: `_x' is reserved identifier in language C\n"
       "dravel: t.oil:1: warning: `__y' is reserved identifier in language C\n"},
      {"printf\nEOF", "name:printf name:EOF",
       "dravel: t.oil:1: warning: `printf' is identifier of standard C library\n"
       "dravel: t.oil:2: warning: `EOF' is identifier of standard C library\n"},
      {"a__b", "name:a__b", "dravel: t.oil:1: warning: `a__b' is reserved identifier in language C++\n"},
      {"CPUx Auto", "name:CPUx name:Auto", ""},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST_F(OilSyntax, ReservedWordListsAreComplete) {
  // The lists end with a null pointer, which is not counted. The last word of a list is therefore
  // at its count less one, such as 37 for 38 keywords, and the checks below look at both ends.
  const auto count = [](const char* const* words) {
    std::size_t n = 0;
    while (words[n] != nullptr) ++n;
    return n;
  };
  EXPECT_EQ(count(c_keywords), 38u);
  EXPECT_EQ(count(c_predefined_macros), 10u);
  EXPECT_EQ(count(cplusplus_keywords), 41u);
  EXPECT_EQ(count(c_library_names), 872u);
  EXPECT_STREQ(c_keywords[0], "void");
  EXPECT_STREQ(c_keywords[37], "sizeof");
  EXPECT_STREQ(c_predefined_macros[9], "__STDC_ISO_10646__");
  EXPECT_STREQ(cplusplus_keywords[40], "wchar_t");
  EXPECT_STREQ(c_library_names[0], "abort");
  EXPECT_STREQ(c_library_names[871], "xor_eq");

  // Every word of every list is reported with its list's message.
  std::ostringstream err;
  set_diagnostic_stream(&err);
  std::size_t reports = 0;
  const char* const* lists[] = {c_keywords, c_predefined_macros, cplusplus_keywords, c_library_names};
  for (const char* const* list : lists) {
    for (const char* const* w = list; *w != nullptr; ++w) {
      token t;
      t.kind = oil_syntax::name;
      t.value_ = *w;
      t.location = context("t.oil", 3);
      // Words from the first lists are errors and throw. The exception is dropped so that the loop
      // can go on to the next word.
      try {
        check_reserved_name(t);
      } catch (const reporter::terminator&) {
      }
      // The reporter is reset after each word so that an error does not carry over to the next.
      // The stream has to be set again after the reset.
      reset_reporter_for_tests();
      set_diagnostic_stream(&err);
      // A word adds one however many messages it causes, and the stream is emptied afterwards, so
      // the total can only match when no word passed silently.
      reports += err.str().empty() ? 0 : 1;
      err.str("");
    }
  }
  EXPECT_EQ(reports, 38u + 10u + 41u + 872u);
}

TEST_F(OilSyntax, ASpentTextGivesTheTokensOfOneKept) {
  // Several megabytes, so that the text is given back in pieces as it is
  // read; tokens of every kind, some read token by token (signs, escapes,
  // a string across lines).
  std::string input;
  for (int i = 0; input.size() < 5000000; ++i) {
    const std::string n = std::to_string(i);
    // The decimal digits of the counter are valid hexadecimal digits too, so each `0x` number is
    // well formed.
    input += "NAME" + n + " = 0x" + n + "; S = \"text " + n + "\" : \"d\";\n";
    // to_string writes no leading zeros, so the signed numbers cannot run into the octal error.
    // The escape makes a warning, which gives the comparison of the diagnostics something to
    // compare.
    if (i % 1000 == 0) input += "X = -  " + n + "; T = \"a\\b\"; U = \"two\nlines\"; F = 1.5e3;\n";
  }
  std::string kept_lines, spent_lines;
  const lexed kept = lex_by(input, loop::quick, kept_lines);
  const lexed spent = lex_by(input, loop::spending, spent_lines);
  // Compared with EXPECT_TRUE because a failing EXPECT_EQ would print both texts, which are
  // megabytes long. The diagnostics are few and can be shown.
  EXPECT_TRUE(kept.tokens == spent.tokens);
  EXPECT_EQ(kept.diagnostics, spent.diagnostics);
  EXPECT_TRUE(kept_lines == spent_lines);
}

TEST_F(OilSyntax, LongLinesAndBinaryBytesEndWithoutHang) {
  std::string line(10 * 1024 * 1024, ' ');
  // The bytes run from 0x80 to 0xFF, so none of them is a letter, a digit or a blank, and each
  // stands alone between blanks.
  for (std::size_t i = 0; i < line.size(); i += 7) line[i] = static_cast<char>(0x80 + i % 128);
  const lexed r = lex(line + "\r\n");
  EXPECT_EQ(r.diagnostics, "");
  // There is a byte at every seventh position from 0, which makes (size + 6) / 7 tokens. Each is
  // written as "other:" and its byte, 7 characters, plus a blank except after the last. A line of
  // 14 would give 2 tokens and 2 * 8 - 1 = 15 characters.
  EXPECT_EQ(r.tokens.size(), (line.size() + 6) / 7 * 8 - 1);
}

}  // namespace
}  // namespace osek
}  // namespace vorlane
