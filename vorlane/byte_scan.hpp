// Finding the few bytes that matter in a run of text: the first byte of a
// small set of byte values, looked for sixteen bytes at a time where the
// processor compares sixteen bytes in one step (SSE2, part of every x86-64
// processor), else one byte at a time through a table. The preprocessor
// passes over every input byte with it (bench/README.md, "The
// preprocessor's blocks": what it saves against the table loop alone and
// against strcspn).
#ifndef VORLANE_BYTE_SCAN_HPP
#define VORLANE_BYTE_SCAN_HPP

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vorlane {

/// A set of N byte values to look for.
template <std::size_t N>
class byte_set {
public:
  static_assert(N >= 1 && N <= 8, "a set of one to eight bytes");
  template <typename... Chars>
  constexpr explicit byte_set(Chars... chars) : chars_{chars...} {
    static_assert(sizeof...(Chars) == N, "N bytes");
    for (std::size_t i = 0; i < N; ++i) table_[static_cast<unsigned char>(chars_[i])] = true;
  }
  /// Whether `c` is in the set.
  constexpr bool has(char c) const { return table_[static_cast<unsigned char>(c)]; }
  /// The i-th byte of the set.
  constexpr char at(std::size_t i) const { return chars_[i]; }

private:
  char chars_[N];
  bool table_[256] = {};
};

/// The first byte of [p, end) that is in `set`, or `end`. Reads no byte
/// outside [p, end).
template <std::size_t N>
inline const char* find_first_of(const char* p, const char* end, const byte_set<N>& set) {
#if defined(__SSE2__)
  if (end - p >= 16) {
    // The set's bytes, each in all sixteen lanes, made once.
    __m128i wanted[N];
    for (std::size_t i = 0; i < N; ++i) wanted[i] = _mm_set1_epi8(set.at(i));
    do {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      __m128i hits = _mm_cmpeq_epi8(block, wanted[0]);
      for (std::size_t i = 1; i < N; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wanted[i]));
      const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
      if (mask != 0) return p + __builtin_ctz(mask);
      p += 16;
    } while (end - p >= 16);
  }
#endif
  while (p < end && !set.has(*p)) ++p;
  return p;
}

}  // namespace vorlane

#endif
