// The number conversions and value tests of the attribute value types, and
// the DATATYPE reserved words.
#include <gtest/gtest.h>

#include <sstream>

#include "vorlane/osek/oil_datatype.hpp"
#include "vorlane/osek/oil_float.hpp"
#include "vorlane/osek/oil_integer.hpp"
#include "vorlane/reporter.hpp"

namespace {

using namespace vorlane;
using namespace vorlane::osek;

syntax::token tok(const std::string& text) {
  syntax::token t;
  t.kind = 1;
  t.value_ = text;
  t.location = context("v.oil", 3);
  return t;
}

/// Runs `f` with diagnostics captured; the text of the first report, or ""
/// when none.
template <class F>
std::string reported(F f) {
  std::ostringstream out;
  set_diagnostic_stream(&out);
  try {
    f();
  } catch (const reporter::terminator&) {
  }
  set_diagnostic_stream(nullptr);
  reset_reporter_for_tests();
  return out.str();
}

struct conversion_case {
  const char* type;
  const char* text;
  const char* result;   // decimal text, or "" when reported
  const char* message;  // expected diagnostic, or ""
};

std::string convert_text(const std::string& type, const syntax::token& t) {
  if (type == "INT32") return std::to_string(oil_integer<std::int32_t>::convert(t));
  if (type == "UINT32") return std::to_string(oil_integer<std::uint32_t>::convert(t));
  if (type == "INT64") return std::to_string(oil_integer<std::int64_t>::convert(t));
  return std::to_string(oil_integer<std::uint64_t>::convert(t));
}

TEST(OilIntegerTest, ConversionTable) {
  const conversion_case cases[] = {
      {"UINT32", "0x10", "16", ""},
      {"UINT32", "4294967295", "4294967295", ""},
      {"UINT32", "4294967296", "", "dravel: v.oil:3: error: `4294967296' is out of range\n"},
      {"UINT32", "-1", "", "dravel: v.oil:3: error: `-1' is out of range\n"},
      {"UINT32", "+7", "7", ""},
      {"INT32", "2147483647", "2147483647", ""},
      {"INT32", "2147483648", "", "dravel: v.oil:3: error: `2147483648' is out of range\n"},
      {"INT32", "-2147483648", "-2147483648", ""},
      {"INT32", "-2147483649", "", "dravel: v.oil:3: error: `-2147483649' is out of range\n"},
      {"INT32", "1.5", "", "dravel: v.oil:3: error: invalid attribute value `1.5'\n"},
      {"INT32", "abc", "", "dravel: v.oil:3: error: invalid attribute value `abc'\n"},
      // Read to the end without a value: out of range, like an overflow.
      {"INT32", "", "", "dravel: v.oil:3: error: `' is out of range\n"},
      {"INT32", "-", "", "dravel: v.oil:3: error: `-' is out of range\n"},
      {"INT32", "0x", "", "dravel: v.oil:3: error: `0x' is out of range\n"},
      {"UINT32", "0x", "", "dravel: v.oil:3: error: `0x' is out of range\n"},
      // Characters left over are reported before an overflow.
      {"INT32", "99999999999x", "", "dravel: v.oil:3: error: invalid attribute value `99999999999x'\n"},
      {"INT32", "12 ", "", "dravel: v.oil:3: error: invalid attribute value `12 '\n"},
      {"INT32", " 12", "12", ""},
      {"INT32", "+5", "5", ""},
      {"INT32", "-0x5", "", "dravel: v.oil:3: error: invalid attribute value `-0x5'\n"},
      {"INT32", "0x7FFFFFFF", "2147483647", ""},
      {"INT32", "0xFFFFFFFF", "", "dravel: v.oil:3: error: `0xFFFFFFFF' is out of range\n"},
      {"INT64", "0x8000000000000000", "", "dravel: v.oil:3: error: `0x8000000000000000' is out of range\n"},
      // A sign behind white space is still negative for an unsigned type.
      {"UINT32", " -5", "", "dravel: v.oil:3: error: ` -5' is out of range\n"},
      {"UINT64", " -5", "", "dravel: v.oil:3: error: ` -5' is out of range\n"},
      {"INT64", "-9223372036854775808", "-9223372036854775808", ""},
      {"INT64", "9223372036854775808", "", "dravel: v.oil:3: error: `9223372036854775808' is out of range\n"},
      {"UINT64", "0xFFFFFFFFFFFFFFFF", "18446744073709551615", ""},
      {"UINT64", "0x10000000000000000", "", "dravel: v.oil:3: error: `0x10000000000000000' is out of range\n"},
      {"UINT64", "0x-5", "", "dravel: v.oil:3: error: invalid attribute value `0x-5'\n"},
      // The bounds of every type, and one past them.
      {"UINT32", "0", "0", ""},
      {"UINT64", "0", "0", ""},
      {"UINT64", "18446744073709551615", "18446744073709551615", ""},
      {"UINT64", "18446744073709551616", "", "dravel: v.oil:3: error: `18446744073709551616' is out of range\n"},
      {"INT64", "9223372036854775807", "9223372036854775807", ""},
      {"INT64", "-9223372036854775809", "", "dravel: v.oil:3: error: `-9223372036854775809' is out of range\n"},
      // The stream's own reading of prefixes and white space: one "0x"
      // prefix in hex mode, "0X" is no prefix in decimal mode, any white
      // space first, only white space reads to the end without a value.
      {"UINT32", "0x0x5", "", "dravel: v.oil:3: error: invalid attribute value `0x0x5'\n"},
      {"UINT32", "0x00ff", "255", ""},
      {"UINT32", "0X10", "", "dravel: v.oil:3: error: invalid attribute value `0X10'\n"},
      {"UINT32", "000012", "12", ""},
      {"INT32", "\t\n\v\f\r 7", "7", ""},
      {"INT32", " \t", "", "dravel: v.oil:3: error: ` \t' is out of range\n"},
  };
  for (const auto& c : cases) {
    std::string value;
    std::string message = reported([&] { value = convert_text(c.type, tok(c.text)); });
    EXPECT_EQ(message, c.message) << c.type << " " << c.text;
    if (*c.message == '\0') {
      EXPECT_EQ(value, c.result) << c.type << " " << c.text;
    }
  }
}

TEST(OilFloatTest, Conversion) {
  float f = 0;
  EXPECT_EQ(reported([&] { EXPECT_TRUE(convert_float(tok("1.5e+3"), f)); }), "");
  EXPECT_EQ(f, 1500.0f);
  EXPECT_EQ(reported([&] { EXPECT_TRUE(convert_float(tok("2"), f)); }), "");
  EXPECT_EQ(reported([&] { EXPECT_TRUE(convert_float(tok("-3.40282347e+38"), f)); }), "");
  EXPECT_EQ(reported([&] { EXPECT_FALSE(convert_float(tok("1e39"), f)); }), "");
  EXPECT_EQ(reported([&] { EXPECT_FALSE(convert_float(tok("1e400"), f)); }), "");
  EXPECT_EQ(reported([&] { convert_float(tok("1.5x"), f); }), "dravel: v.oil:3: error: invalid attribute value `1.5x'\n");
  // An empty text leaves no characters behind: it converts to 0 without a
  // message (the empty value is then a missing parameter).
  EXPECT_EQ(reported([&] { EXPECT_TRUE(convert_float(tok(""), f)); }), "");
  EXPECT_EQ(f, 0.0f);
}

TEST(OilDatatypeTest, ReservedWordsAreComposedInOrder) {
  const auto& words = datatype_reserved_words();
  ASSERT_EQ(words.size(), 947u);
  EXPECT_STREQ(words[0], "void");
  EXPECT_STREQ(words[1], "_Imaginary");
  EXPECT_STREQ(words[22], "sizeof");
  EXPECT_STREQ(words[23], "and");
  EXPECT_STREQ(words[63], "wchar_t");
  EXPECT_STREQ(words[64], "__DATE__");
  EXPECT_STREQ(words[74], "__cplusplus");
  EXPECT_STREQ(words[75], "abort");
  EXPECT_STREQ(words[946], "xor_eq");
  for (const char* word : {"void", "restrict", "class", "__cplusplus", "printf", "uint8_t"})
    EXPECT_TRUE(is_datatype_reserved_word(word)) << word;
  for (const char* word : {"int", "char", "unsigned", "static", "auto", "_Bool", "UINT8", "Void"})
    EXPECT_FALSE(is_datatype_reserved_word(word)) << word;
}

}  // namespace
