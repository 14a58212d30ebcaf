// The word lists of the reserved-name checks: C and C++ keywords, the
// predefined macro names of C and the names of the standard C library, and
// the table in which a name is looked up, made as the program is compiled.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vorlane/osek/oil_reserved_words.hpp"

namespace vorlane {
namespace osek {

// The C keywords.
constexpr const char* const c_keywords[] = {
    "void", "_Bool", "_Complex", "_Imaginary", "char", "short", "int", "long", "float", "double",
    "signed", "unsigned", "const", "volatile", "restrict", "static", "extern", "auto", "register",
    "typedef", "enum", "struct", "union", "if", "else", "for", "do", "switch", "case", "default",
    "while", "goto", "break", "continue", "return", "_Pragma", "inline", "sizeof",
    nullptr};

// The predefined macro names of C.
constexpr const char* const c_predefined_macros[] = {
    "__DATE__", "__FILE__", "__LINE__", "__STDC__", "__STDC_HOSTED__", "__STDC_VERSION__",
    "__TIME__", "__STDC_IEC_559__", "__STDC_IEC_559_COMPLEX__", "__STDC_ISO_10646__",
    nullptr};

// The C++ keywords and alternative tokens that are not C keywords.
constexpr const char* const cplusplus_keywords[] = {
    "and", "or", "bitand", "bitor", "xor", "compl", "not", "and_eq", "or_eq", "xor_eq", "not_eq",
    "bool", "true", "false", "class", "namespace", "asm", "virtual", "public", "protected",
    "private", "explicit", "mutable", "friend", "const_cast", "dynamic_cast", "static_cast",
    "reinterpret_cast", "using", "typeid", "template", "export", "try", "catch", "throw", "new",
    "delete", "operator", "this", "typename", "wchar_t",
    nullptr};

// Identifiers, macros and type names of the standard C library.
constexpr const char* const c_library_names[] = {
    "abort", "abs", "acos", "acosf", "acosh", "acoshf", "acoshl", "acosl", "and", "and_eq",
    "asctime", "asin", "asinf", "asinh", "asinhf", "asinhl", "asinl", "assert", "atan", "atan2",
    "atan2f", "atan2l", "atanf", "atanl", "atexit", "atof", "atoi", "atol", "atoll", "bitand",
    "bitor", "bool", "bsearch", "btowc", "BUFSIZ", "cabs", "cabsf", "cabsl", "cacos", "cacosf",
    "cacosl", "calloc", "carg", "cargf", "cargl", "casin", "casinf", "casinh", "casinhf", "casinhl",
    "casinl", "catan", "catanf", "catanh", "catanhf", "catanhl", "catanl", "cbrt", "cbrtf", "cbrtl",
    "ccos", "ccosf", "ccosh", "ccoshf", "ccoshl", "ccosl", "ceil", "ceilf", "ceill", "cerfc",
    "cerfcf", "cerfcl", "cerf", "cerff", "cerfl", "cexp", "cexp2", "cexp2f", "cexp2l", "cexpf",
    "cexpl", "cexpm1", "cexpm1f", "cexpm1l", "CHAR_BIT", "CHAR_MAX", "CHAR_MIN", "cimag", "cimagf",
    "cimagl", "clearerr", "clgamma", "clgammaf", "clgammal", "clock_t", "CLOCKS_PER_SEC", "clock",
    "clog", "clog1p", "clog1pf", "clog1pl", "clog2", "clog2f", "clog2l", "clogf", "clogl",
    "complex", "compl", "conj", "conjf", "conjl", "copysign", "copysignf", "copysignl", "cos",
    "cosf", "cosh", "coshf", "coshl", "cosl", "cpow", "cpowf", "cpowl", "cproj", "cprojf", "cprojl",
    "creal", "crealf", "creall", "csin", "csinf", "csinh", "csinhf", "csinhl", "csinl", "csqrt",
    "csqrtf", "csqrtl", "ctan", "ctanf", "ctanh", "ctanhf", "ctanhl", "ctanl", "ctgamma",
    "ctgammaf", "ctgammal", "ctime", "CX_LIMITED_RANGE", "DBL_DIG", "DBL_EPSILON", "DBL_MANT_DIG",
    "DBL_MAX", "DBL_MAX_10_EXP", "DBL_MAX_EXP", "DBL_MIN", "DBL_MIN_10_EXP", "DBL_MIN_EXP",
    "DECIMAL_DIG", "difftime", "div", "div_t", "EDOM", "EILSEQ", "EOF", "ERANGE", "erf", "erfc",
    "erfcf", "erfcl", "erff", "erfl", "errno", "exit", "EXIT_FAILURE", "EXIT_SUCCESS", "exp",
    "exp2", "exp2f", "exp2l", "expf", "expl", "expm1", "expm1f", "expm1l", "fabs", "fabsf", "fabsl",
    "false", "fclose", "fdim", "fdimf", "fdiml", "FE_ALL_EXCEPT", "FE_DFL_ENV", "FE_DIVBYZERO",
    "FE_DOWNWARD", "FE_INEXACT", "FE_INVALID", "FE_OVERFLOW", "FE_TONEAREST", "FE_TOWARDZERO",
    "FE_UNDERFLOW", "FE_UPWARD", "feclearexcept", "fegetenv", "fegetexceptflag", "fegetround",
    "feholdexcept", "FENV_ACCESS", "fenv_t", "feof", "feraiseexcept", "ferror", "fesetenv",
    "fesetexceptflag", "fesetround", "fetestexcept", "feupdateenv", "fexcept_t", "fflush", "fgetc",
    "fgetpos", "fgets", "fgetwc", "fgetws", "FILENAME_MAX", "FILE", "float_t", "floor", "floorf",
    "floorl", "FLT_DIG", "FLT_EPSILON", "FLT_MANT_DIG", "FLT_MAX", "FLT_MAX_10_EXP", "FLT_MAX_EXP",
    "FLT_MIN", "FLT_MIN_10_EXP", "FLT_MIN_EXP", "FLT_RADIX", "FLT_ROUNDS", "fmax", "fmaxf", "fmaxl",
    "fma", "fmaf", "fmal", "fmin", "fminf", "fminl", "fmod", "fmodf", "fmodl", "FOPEN_MAX", "fopen",
    "FP_CONTRACT", "FP_FAST_FMA", "FP_FAST_FMAF", "FP_FAST_FMAL", "FP_ILOGB0", "FP_ILOGBNAN",
    "FP_INFINITE", "FP_NAN", "FP_NORMAL", "FP_SUBNORMAL", "FP_ZERO", "fpclassify", "fpos_t",
    "fprintf", "fputc", "fputs", "fputwc", "fputws", "fread", "free", "freopen", "frexp", "frexpf",
    "frexpl", "fscanf", "fseek", "fsetpos", "ftell", "fwide", "fwprintf", "fwrite", "fwscanf",
    "gamma", "getchar", "getc", "getenv", "gets", "getwchar", "getwc", "gmtime", "HUGE_VAL",
    "HUGE_VALF", "HUGE_VALL", "hypot", "hypotf", "hypotl", "ilogb", "ilogbf", "ilogbl", "imaginary",
    "imaxabs", "imaxdiv", "imaxdiv_t", "INFINITY", "INT_FAST16_MAX", "INT_FAST16_MIN",
    "int_fast16_t", "INT_FAST32_MAX", "INT_FAST32_MIN", "int_fast32_t", "INT_FAST64_MAX",
    "INT_FAST64_MIN", "int_fast64_t", "INT_FAST8_MAX", "INT_FAST8_MIN", "int_fast8_t",
    "INT_LEAST16_MAX", "INT_LEAST16_MIN", "int_least16_t", "INT_LEAST32_MAX", "INT_LEAST32_MIN",
    "int_least32_t", "INT_LEAST64_MAX", "INT_LEAST64_MIN", "int_least64_t", "INT_LEAST8_MAX",
    "INT_LEAST8_MIN", "int_least8_t", "INT_MAX", "INT_MIN", "INTMAX_C", "INTMAX_MAX", "INTMAX_MIN",
    "intmax_t", "INT16_C", "INT16_MAX", "INT16_MIN", "int16_t", "INT32_C", "INT32_MAX", "INT32_MIN",
    "int32_t", "INT64_C", "INT64_MAX", "INT64_MIN", "int64_t", "INT8_C", "INT8_MAX", "INT8_MIN",
    "int8_t", "INTPTR_MAX", "INTPTR_MIN", "intptr_t", "isalnum", "isalpha", "isblank", "iscntrl",
    "isdigit", "isfinite", "isgraph", "isgreater", "isgreaterequal", "isinf", "isless",
    "islessequal", "islessgreater", "islower", "isnan", "isnormal", "isprint", "ispunct", "isspace",
    "isunordered", "isupper", "iswalnum", "iswalpha", "iswcntrl", "iswdigit", "iswgraph",
    "iswlower", "iswprint", "iswpunct", "iswspace", "iswupper", "iswxdigit", "isxdigit", "I",
    "jmp_buf", "L_tmpnam", "labs", "LC_ALL", "LC_COLLATE", "LC_CTYPE", "LC_MONETARY", "LC_NUMERIC",
    "LC_TIME", "lconv", "LDBL_DIG", "LDBL_EPSILON", "LDBL_MANT_DIG", "LDBL_MAX", "LDBL_MAX_10_EXP",
    "LDBL_MAX_EXP", "LDBL_MIN", "LDBL_MIN_10_EXP", "LDBL_MIN_EXP", "ldexp", "ldexpf", "ldexpl",
    "ldiv", "ldiv_t", "lgamma", "lgammaf", "lgammal", "llabs", "lldiv", "lldiv_t", "LLONG_MAX",
    "LLONG_MIN", "llrint", "llrintf", "llrintl", "llround", "llroundf", "llroundl", "localeconv",
    "localtime", "log", "log10", "log10f", "log10l", "log1p", "log1pf", "log1pl", "log2", "log2f",
    "log2l", "logb", "logbf", "logbl", "logf", "logl", "LONG_MAX", "LONG_MIN", "longjmp", "lrint",
    "lrintf", "lrintl", "lround", "lroundf", "lroundl", "malloc", "MATH_ERREXCEPT",
    "math_errhandling", "MATH_ERRNO", "MB_CUR_MAX", "MB_LEN_MAX", "mblen", "mbrlen", "mbrtowc",
    "mbsinit", "mbsrtowcs", "mbtowc", "memchr", "memcmp", "memcpy", "memmove", "memset", "mktime",
    "modf", "modff", "modfl", "NAN", "nan", "nanf", "nanl", "NDEBUG", "nearbyint", "nearbyintf",
    "nearbyintl", "nextafter", "nextafterf", "nextafterl", "nexttoward", "nexttowardf",
    "nexttowardl", "not", "not_eq", "NULL", "offsetof", "or", "or_eq", "perror", "pow", "powf",
    "powl", "PRId16", "PRId32", "PRId64", "PRId8", "PRIdFAST16", "PRIdFAST32", "PRIdFAST64",
    "PRIdFAST8", "PRIdLEAST16", "PRIdLEAST32", "PRIdLEAST64", "PRIdLEAST8", "PRIdMAX", "PRIdPTR",
    "PRIi16", "PRIi32", "PRIi64", "PRIi8", "PRIiFAST16", "PRIiFAST32", "PRIiFAST64", "PRIiFAST8",
    "PRIiLEAST16", "PRIiLEAST32", "PRIiLEAST64", "PRIiLEAST8", "PRIiMAX", "PRIiPTR", "PRIo16",
    "PRIo32", "PRIo64", "PRIo8", "PRIoFAST16", "PRIoFAST32", "PRIoFAST64", "PRIoFAST8",
    "PRIoLEAST16", "PRIoLEAST32", "PRIoLEAST64", "PRIoLEAST8", "PRIoMAX", "PRIoPTR", "PRIu16",
    "PRIu32", "PRIu64", "PRIu8", "PRIuFAST16", "PRIuFAST32", "PRIuFAST64", "PRIuFAST8",
    "PRIuLEAST16", "PRIuLEAST32", "PRIuLEAST64", "PRIuLEAST8", "PRIuMAX", "PRIuPTR", "PRIx16",
    "PRIx32", "PRIx64", "PRIx8", "PRIxFAST16", "PRIxFAST32", "PRIxFAST64", "PRIxFAST8",
    "PRIxLEAST16", "PRIxLEAST32", "PRIxLEAST64", "PRIxLEAST8", "PRIxMAX", "PRIxPTR", "printf",
    "PTRDIFF_MAX", "PTRDIFF_MIN", "ptrdiff_t", "putchar", "putc", "puts", "putwchar", "putwc",
    "qsort", "raise", "RAND_MAX", "rand", "realloc", "remainder", "remainderf", "remainderl",
    "remove", "remquo", "remquof", "remquol", "rename", "rewind", "rint", "rintf", "rintl", "round",
    "roundf", "roundl", "scalbln", "scalblnf", "scalblnl", "scalbn", "scalbnf", "scalbnl", "scanf",
    "SCHAR_MAX", "SCHAR_MIN", "SCNd16", "SCNd32", "SCNd64", "SCNd8", "SCNdFAST16", "SCNdFAST32",
    "SCNdFAST64", "SCNdFAST8", "SCNdLEAST16", "SCNdLEAST32", "SCNdLEAST64", "SCNdLEAST8", "SCNdMAX",
    "SCNdPTR", "SCNi16", "SCNi32", "SCNi64", "SCNi8", "SCNiFAST16", "SCNiFAST32", "SCNiFAST64",
    "SCNiFAST8", "SCNiLEAST16", "SCNiLEAST32", "SCNiLEAST64", "SCNiLEAST8", "SCNiMAX", "SCNiPTR",
    "SCNo16", "SCNo32", "SCNo64", "SCNo8", "SCNoFAST16", "SCNoFAST32", "SCNoFAST64", "SCNoFAST8",
    "SCNoLEAST16", "SCNoLEAST32", "SCNoLEAST64", "SCNoLEAST8", "SCNoMAX", "SCNoPTR", "SCNx16",
    "SCNx32", "SCNx64", "SCNx8", "SCNxFAST16", "SCNxFAST32", "SCNxFAST64", "SCNxFAST8",
    "SCNxLEAST16", "SCNxLEAST32", "SCNxLEAST64", "SCNxLEAST8", "SCNxMAX", "SCNxPTR", "SEEK_CUR",
    "SEEK_END", "SEEK_SET", "setbuf", "setjmp", "setlocale", "setvbuf", "SHRT_MAX", "SHRT_MIN",
    "SIG_ATOMIC_MAX", "SIG_ATOMIC_MIN", "sig_atomic_t", "SIG_DFL", "SIG_ERR", "SIG_IGN", "SIGABRT",
    "SIGFPE", "SIGILL", "SIGINT", "signal", "signbit", "SIGSEGV", "SIGTERM", "sin", "sinf", "sinh",
    "sinhf", "sinhl", "sinl", "SIZE_MAX", "size_t", "snprintf", "sprintf", "sqrt", "sqrtf", "sqrtl",
    "srand", "sscanf", "STDC", "stderr", "stdin", "stdout", "strcat", "strchr", "strcmp", "strcoll",
    "strcpy", "strcspn", "strerror", "strftime", "strlen", "strncat", "strncmp", "strncpy",
    "strpbrk", "strrchr", "strspn", "strstr", "strtod", "strtof", "strtoimax", "strtok", "strtold",
    "strtol", "strtoll", "strtoul", "strtoull", "strtoumax", "strxfrm", "swprintf", "swscanf",
    "system", "tan", "tanf", "tanh", "tanhf", "tanhl", "tanl", "tgamma", "tgammaf", "tgammal",
    "time", "time_t", "tm", "TMP_MAX", "tmpfile", "tmpnam", "tolower", "toupper", "towctrans",
    "towlower", "towupper", "true", "trunc", "truncf", "truncl", "UCHAR_MAX", "UINT_FAST16_MAX",
    "uint_fast16_t", "UINT_FAST32_MAX", "uint_fast32_t", "UINT_FAST64_MAX", "uint_fast64_t",
    "UINT_FAST8_MAX", "uint_fast8_t", "UINT_LEAST16_MAX", "uint_least16_t", "UINT_LEAST32_MAX",
    "uint_least32_t", "UINT_LEAST64_MAX", "uint_least64_t", "UINT_LEAST8_MAX", "uint_least8_t",
    "UINT_MAX", "UINTMAX_C", "UINTMAX_MAX", "uintmax_t", "UINT16_C", "UINT16_MAX", "uint16_t",
    "UINT32_C", "UINT32_MAX", "uint32_t", "UINT64_C", "UINT64_MAX", "uint64_t", "UINT8_C",
    "UINT8_MAX", "uint8_t", "UINTPTR_MAX", "uintptr_t", "ULLONG_MAX", "ULONG_MAX", "ungetc",
    "ungetwc", "USHRT_MAX", "va_arg", "va_copy", "va_end", "va_list", "va_start", "vfprintf",
    "vfscanf", "vfwprintf", "vfwscanf", "vprintf", "vscanf", "vsnprintf", "vsprintf", "vsscanf",
    "vswprintf", "vswscanf", "vwprintf", "vwscanf", "WCHAR_MAX", "WCHAR_MIN", "wchar_t", "wcrtomb",
    "wcscat", "wcschr", "wcscmp", "wcscoll", "wcscpy", "wcscspn", "wcsftime", "wcslen", "wcsncat",
    "wcsncmp", "wcsncpy", "wcspbrk", "wcsrchr", "wcsrtombs", "wcsspn", "wcsstr", "wcstod", "wcstof",
    "wcstoimax", "wcstok", "wcstold", "wcstol", "wcstoll", "wcstombs", "wcstoul", "wcstoull",
    "wcstoumax", "wcsxfrm", "wctob", "wctomb", "wctrans", "wctrans_t", "wctype", "wctype_t", "WEOF",
    "WINT_MAX", "WINT_MIN", "wint_t", "wmemchr", "wmemcmp", "wmemcpy", "wmemmove", "wmemset",
    "wprintf", "wscanf", "xor", "xor_eq",
    nullptr};

namespace {

// A hand-written strlen, because std::strlen is not constexpr and the table is built in a constant
// expression. The argument must be a real, NUL-terminated string. The nullptr that ends each list
// must not get here, so the loops below test for it before they call this.
constexpr std::size_t length_of(const char* word) {
  std::size_t n = 0;
  while (word[n] != '\0') ++n;
  return n;
}

/// The FNV-1a hash of a word's bytes.
constexpr std::uint32_t hash_of(const char* word, std::size_t n) {
  // The arithmetic is done in 32 unsigned bits, so the products wrap modulo 2^32, which is defined
  // behaviour and part of the hash. The function is constexpr, but also runs on names at run time:
  // make_table and reserved_lists_of must get the same hash for the same bytes, or a listed word
  // would be looked for in the wrong place.
  std::uint32_t h = 2166136261u;
  // The cast to unsigned char matters where char is signed: a byte of 0x80 or above would
  // otherwise be sign-extended and flip the upper 24 bits of h too. The length comes from n and
  // not from a terminator, so this also works on the bytes of a string_view.
  for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(word[i])) * 16777619u;
  // The callers keep only the low 11 bits. For "I" (byte 73) the exclusive-or turns the low 11
  // bits of the start value, 1477, into 1420; 1420 * 403 (the multiplier's low bits) is 572260,
  // and modulo 2048 that leaves slot 868 as the first place to look.
  return h;
}

/// The four lists, with the bit that marks each.
struct listed {
  // A list ends at its nullptr entry and carries no count, so a list without that entry would be
  // read past its end.
  const char* const* words;
  // Has to be a single bit within the low eight, since the table keeps the union of these bits in
  // one byte, and must differ from the other lists' bits for a result to tell the lists apart.
  unsigned bit;
};
// The order decides only where words land in the pool and in the table, not what a lookup returns,
// since the bits of all lists that hold a word are combined. Another list needs an entry here to
// be seen by both all_lengths and make_table.
constexpr listed lists[] = {{c_keywords, reserved_list::c_keyword},
                            {c_predefined_macros, reserved_list::c_predefined_macro},
                            {cplusplus_keywords, reserved_list::cplusplus_keyword},
                            {c_library_names, reserved_list::c_library_name}};

// Gives the size of the pool as an upper bound: a word in two lists is counted twice, though its
// bytes are stored once. "wchar_t" is in the C++ and the library list, so it adds 14 here and
// takes 7 bytes in the pool; the bytes saved stay zero at the pool's end. Terminators are not
// counted, because the pool keeps none.
constexpr std::size_t all_lengths() {
  std::size_t n = 0;
  for (const listed& l : lists)
    for (const char* const* w = l.words; *w != nullptr; ++w) n += length_of(*w);
  return n;
}

/// Every word once, with the lists it is in: an open-addressing table of
/// twice as many slots as there are words, each slot the place of a word's
/// bytes in one pool (no pointer: the table needs no relocation when the
/// program starts).
struct word_table {
  // Must be a power of two, because slots - 1 (2047, eleven one bits) is used as the mask that
  // reduces a hash and wraps a probe. It must also stay above the number of different words: the
  // search for an absent word ends only at an empty slot. Raise it by doubling when the lists grow
  // much.
  static constexpr std::size_t slots = 2048;
  // Two bytes and two single bytes pack into 4, so the whole table takes 8 KiB. The narrow fields
  // set limits on the words: lengths from 1 to 255, and a pool whose offsets fit 16 bits.
  struct slot {
    std::uint16_t offset = 0;  ///< the word's first byte in pool
    std::uint8_t length = 0;   ///< its length; 0 for an empty slot
    std::uint8_t lists = 0;    ///< the reserved_list bits of the lists it is in
  };
  // The words follow each other without separators, so a word can be read only with the offset and
  // length of its slot. The initialisers here and on the table are also needed for make_table, as
  // a constexpr function in C++17 may not define a variable that is left uninitialised.
  char pool[all_lengths()] = {};
  slot table[slots] = {};
};

// Whether the slot holds exactly the n bytes at word. This is the compile-time counterpart of the
// memcmp in reserved_lists_of, since std::memcmp is not constexpr.
constexpr bool same(const char* pool, const word_table::slot& s, const char* word, std::size_t n) {
  // Comparing lengths first keeps a prefix from matching, such as "acos" against a stored "acosf",
  // and keeps the loop within the stored word's bytes.
  if (s.length != n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (pool[s.offset + i] != word[i]) return false;
  return true;
}

// Inserts the words of all lists by linear probing, merging a word that comes again into the slot
// it already has. Nothing is ever removed, so there is no empty slot between the place a word
// hashes to and the place where it is stored; the lookup relies on this.
constexpr word_table make_table() {
  word_table t;
  // The next free byte of the pool. It advances only for new words, so it ends at or below
  // all_lengths().
  std::size_t used = 0;
  for (const listed& l : lists) {
    for (const char* const* w = l.words; *w != nullptr; ++w) {
      const std::size_t n = length_of(*w);
      // The probe starts at the hash's low 11 bits and moves on one slot at a time while the slot
      // is taken by a different word; after slot 2047 the mask leads back to slot 0. It stops at
      // an empty slot, where the word is new, or at the word itself.
      std::size_t at = hash_of(*w, n) & (word_table::slots - 1);
      while (t.table[at].length != 0 && !same(t.pool, t.table[at], *w, n)) at = (at + 1) & (word_table::slots - 1);
      // A reference, not a copy: the writes below have to reach the table.
      word_table::slot& s = t.table[at];
      // Only a new word writes its place and bytes. For a repeated one the slot is already filled,
      // and just its list bits change.
      if (s.length == 0) {
        // Has to be taken before the copy below moves used forward, so that it names the word's
        // first byte. The cast would drop high bits without notice; the static_assert on
        // all_lengths() rules that out.
        s.offset = static_cast<std::uint16_t>(used);
        // Setting a length other than 0 is what marks the slot as taken for later probes, so an
        // empty string must not appear in a list.
        s.length = static_cast<std::uint8_t>(n);
        for (std::size_t i = 0; i < n; ++i) t.pool[used++] = (*w)[i];
      }
      // Runs for new and repeated words alike. "bool" gets cplusplus_keyword when the third list
      // is read; the fourth list finds the same slot and adds c_library_name, so a lookup of
      // "bool" returns both bits.
      s.lists = static_cast<std::uint8_t>(s.lists | l.bit);
    }
  }
  return t;
}

// Being constexpr, the table is computed by the compiler and is constant from the start: lookups
// need no set-up call, do not depend on the order of static initialisation and can run in several
// threads at once. An insertion that went outside the pool or probed without end would fail to
// compile.
constexpr word_table words = make_table();
// Tests the bound that counts repeated words twice, so it is slightly stricter than the offsets
// need. With it, each offset that make_table narrows to 16 bits keeps its value.
static_assert(all_lengths() < 65536, "pool offsets fit 16 bits");

}  // namespace

// Returns the combined reserved_list bits of the lists that hold the word, or 0 when none does.
// The comparison is by exact bytes, so case counts: "NULL" is found, "Null" is not. The view needs
// no terminator, and nothing is allocated.
unsigned reserved_lists_of(std::string_view word) {
  // Neither kind can be in the table, whose lengths run from 1 to 255 in one byte, so the answer
  // is known without hashing a possibly very long name.
  if (word.empty() || word.size() > 255) return 0;
  // Must use the same hash and mask as make_table, so that the search begins where the insertion
  // of the word began.
  std::size_t at = hash_of(word.data(), word.size()) & (word_table::slots - 1);
  // Walks the same slots in the same order as the insertion did. The loop has no counter; it ends
  // because some slots are empty.
  for (;; at = (at + 1) & (word_table::slots - 1)) {
    const word_table::slot& s = words.table[at];
    // An empty slot proves the word absent: had it been inserted, it would have taken this slot or
    // an earlier one on the path. This test has to come before a step to the next slot, or an
    // unlisted name would circle the table for ever.
    if (s.length == 0) return 0;
    // The length test guards the memcmp, which then reads only the stored word's own bytes from
    // the pool. Equal hashes alone prove nothing, since different words can share a starting slot,
    // so the bytes decide.
    if (s.length == word.size() && std::memcmp(words.pool + s.offset, word.data(), word.size()) == 0) return s.lists;
  }
}

}  // namespace osek
}  // namespace vorlane
