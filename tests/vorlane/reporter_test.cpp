// Unit tests of the reporter: line formats, the error budget, translation
// through the module catalogs and the global catalog, format errors and
// internal invariants.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "vorlane/catalog.hpp"
#include "program/program_modules.hpp"
#include "vorlane/reporter.hpp"

namespace {

using vorlane::context;

// The reporter's state outlives a single test, so each test installs the program's catalogs,
// resets the reporter and then captures its output in `out_`. The stream is set after the reset,
// the order the loop over the ending forms repeats. Resetting again in `TearDown` keeps settings
// such as the language from reaching the next test.
class ReporterTest : public ::testing::Test {
protected:
  void SetUp() override {
    vorlane::set_module_catalogs(vorlane::program_modules().catalogs());
    vorlane::reset_reporter_for_tests();
    vorlane::set_diagnostic_stream(&out_);
  }
  void TearDown() override { vorlane::reset_reporter_for_tests(); }
  std::ostringstream out_;
};

TEST_F(ReporterTest, LineFormats) {
  const context here("dir/a.oil", 12);
  vorlane::warning(here, "`%1%' is reserved identifier in language C", "_x");
  vorlane::warning(context("a.oil", 0), "plain %1%", 1);
  vorlane::warning(context("a.oil", -3), "negative line");
  vorlane::warning("unlocated %1% %2%", "two", 2);
  EXPECT_EQ(out_.str(),
            "dravel: dir/a.oil:12: warning: `_x' is reserved identifier in language C\n"
            "dravel: warning: plain 1\n"
            "dravel: warning: negative line\n"
            "dravel: warning: unlocated two 2\n");
}

TEST_F(ReporterTest, EachEndingFormThrowsTerminator) {
  // The lambdas capture nothing, so they convert to plain function pointers and the table can hold
  // calls with different argument lists.
  struct ending_case {
    void (*report)();
    const char* expected;
  };
  const ending_case cases[] = {
      {[] { vorlane::error(context("f.oil", 3), "syntax error before `%1%'", "}"); },
       "dravel: f.oil:3: error: syntax error before `}'\n"},
      {[] { vorlane::error("no %1% object", "CANDRV"); }, "dravel: error: no CANDRV object\n"},
      {[] { vorlane::fatal(context("f.oil", 1), "too much nesting level for #include files"); },
       "dravel: f.oil:1: fatal error: too much nesting level for #include files\n"},
      {[] { vorlane::fatal(context("f.oil", 0), "I/O error"); }, "dravel: fatal error: I/O error\n"},
      {[] { vorlane::fail("no input file"); }, "dravel: no input file\n"},
  };
  for (const ending_case& c : cases) {
    // Each case ends a run, so the next one needs a fresh reporter, its stream set again and an
    // emptied buffer; otherwise the comparison would see earlier lines.
    vorlane::reset_reporter_for_tests();
    vorlane::set_diagnostic_stream(&out_);
    out_.str("");
    EXPECT_THROW(c.report(), vorlane::reporter::terminator);
    EXPECT_EQ(out_.str(), c.expected);
  }
}

TEST_F(ReporterTest, TwoWarningsThenAnErrorEndTheRun) {
  vorlane::warning("first");
  vorlane::warning("second");
  EXPECT_THROW(vorlane::error("third"), vorlane::reporter::terminator);
  EXPECT_EQ(out_.str(), "dravel: warning: first\ndravel: warning: second\ndravel: error: third\n");
  // The budget stays spent.
  EXPECT_THROW(vorlane::error("fourth"), vorlane::reporter::terminator);
}

TEST_F(ReporterTest, JapaneseUsesCatalogsAndFallsBackToEnglish) {
  vorlane::select_language(1);
  EXPECT_EQ(vorlane::language(), 1);
  // The text is looked up with its placeholder still in it and the argument is filled in
  // afterwards, so one entry serves every name. The severity word is translated on its own, which
  // is why the next message keeps its English text behind a Japanese prefix.
  vorlane::warning(context("f.oil", 2), "`%1%' is identifier of standard C library", "printf");
  vorlane::warning("a message without catalog entry %1%", 5);
  EXPECT_THROW(vorlane::error(context("f.oil", 3), "syntax error before `%1%'", "x"), vorlane::reporter::terminator);
  EXPECT_EQ(out_.str(),
            "dravel: f.oil:2: 警告: `printf'は標準Cライブラリの識別子です\n"
            "dravel: 警告: a message without catalog entry 5\n"
            "dravel: f.oil:3: エラー: `x'の直前で文法エラー\n");
  out_.str("");
  EXPECT_THROW(vorlane::fatal("I/O error"), vorlane::reporter::terminator);
  EXPECT_EQ(out_.str(), "dravel: 致命的エラー: 入出列エラー\n");
}

TEST_F(ReporterTest, TranslationOrder) {
  const char* text = "internal error";
  EXPECT_EQ(vorlane::translate(text), text);  // no hook: the very same pointer
  vorlane::select_language(1);
  // `EXPECT_STREQ` compares characters, while the `EXPECT_EQ` on the untranslated text compared
  // addresses.
  EXPECT_STREQ(vorlane::translate(text), "内部エラーが発生しました");
  // Module help lines come from the module catalogs.
  EXPECT_EQ(vorlane::translate(std::string("  -directnm_cannm      Use DirectNM compatible CANNM (NON-OS) Module\n")),
            "  -directnm_cannm     非OS DirectNM対応 CANNMモジュールを使用します\n");
  // A module catalog is asked before the global one, in the order handed over.
  const auto first = +[](const char* t, int) -> const char* {
    // A text the catalog does not know comes back as the same pointer. Both lambdas answer the
    // same key, so the result shows which was asked first. The unary plus turns them into function
    // pointers.
    return std::strcmp(t, "internal error") == 0 ? "module text" : t;
  };
  const auto second = +[](const char* t, int) -> const char* {
    return std::strcmp(t, "internal error") == 0 ? "second module text" : t;
  };
  std::vector<vorlane::catalog_function> catalogs = vorlane::program_modules().catalogs();
  vorlane::set_module_catalogs({first, second});
  EXPECT_STREQ(vorlane::translate(text), "module text");
  vorlane::set_module_catalogs(catalogs);
  EXPECT_STREQ(vorlane::translate(text), "内部エラーが発生しました");
  // An unknown key gives null here, unlike `translate`, which falls back to the text it was given.
  EXPECT_EQ(vorlane::global_catalog_lookup("not a key", 1), nullptr);
  EXPECT_STREQ(vorlane::global_catalog_lookup("I/O error", 0), "I/O error");
}

TEST_F(ReporterTest, UsageTextIsACatalogKey) {
  const std::string first = "使用方法: dravel [options] file\n";
  // Both lengths count bytes, so cutting at `first.size()` is exact despite the multibyte
  // characters.
  EXPECT_EQ(std::string(vorlane::global_catalog_lookup(vorlane::usage_text, 1)).substr(0, first.size()), first);
}

TEST_F(ReporterTest, MismatchedPlaceholdersThrowAStandardException) {
  // One argument too few, then one too many; the empty output shows that formatting fails before
  // anything is written.
  EXPECT_THROW(vorlane::warning("`%1%' and `%2%'", "one"), std::exception);
  EXPECT_THROW(vorlane::warning("no placeholder", "extra"), std::exception);
  EXPECT_EQ(out_.str(), "");
}

TEST_F(ReporterTest, FailingStreamIsIgnored) {
  out_.setstate(std::ios::badbit);
  EXPECT_NO_THROW(vorlane::warning("lost"));
  // The test never clears the bad bit itself, so this line can arrive only if the reporter has
  // reset the stream's state.
  vorlane::warning("kept");
  EXPECT_EQ(out_.str(), "dravel: warning: kept\n");
}

TEST(Invariant, NamesItsCondition) {
  const int depth = 3;
  try {
    // The condition is false for 3, and the exception's text must contain the expression as
    // written in the source.
    VORLANE_INVARIANT(depth == 4);
    FAIL() << "no exception";
  } catch (const vorlane::invariant_failure& e) {
    EXPECT_NE(std::string(e.what()).find("depth == 4"), std::string::npos);
  }
  EXPECT_NO_THROW(VORLANE_INVARIANT(depth == 3));
}

}  // namespace
