// The interned token texts: the table that gives every distinct text one
// number for the whole process, and the text of a number read in place.
#include "vorlane/syntax.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "vorlane/zeroed_array.hpp"

namespace vorlane {
namespace syntax {
// ---------------------------------------------------------------- token texts

/// Every token text entered so far, by number; number 0 is the empty text.
/// The numbers are found through an open-addressing table of (number,
/// hash) slots of 8 bytes; the texts of one byte (most
/// punctuators) have their numbers at hand without hashing.
class token_text_table {
public:
  token_text_table() : slots_(4096) {
    add_text("", 0);
    single_.fill(0);
  }

  /// The number of the text, entering it when `enter` is set; 0 for a text
  /// not found (the empty text is number 0 as well).
  std::uint32_t number(const char* data, std::size_t size, bool enter) {
    if (size == 0) return 0;
    if (size == 1 && single_[static_cast<unsigned char>(*data)] != 0) return single_[static_cast<unsigned char>(*data)];
    return look_up(data, size, enter);
  }
private:
  /// number() for a text that is not a known one-byte text.
  std::uint32_t look_up(const char* data, std::size_t size, bool enter) {
    const std::uint32_t h = hash(data, size);
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(h);
    for (;; i = (i + 1) & mask) {
      const slot& s = slots_[i];
      if (s.id_ == 0) break;
      if (s.hash_ == h) {
        const std::string& t = token_text::text_of(s.id_);
        if (t.size() == size && same_bytes(t.data(), data, size)) return s.id_;
      }
    }
    if (!enter) return 0;
    const std::uint32_t id = add_text(data, size);
    slots_[i] = slot{id, h};
    if (size == 1) single_[static_cast<unsigned char>(*data)] = id;
    if (++used_ * 4 > slots_.size() * 3) grow();  // at most three quarters full
    return id;
  }

  /// Whether the `size` bytes at `a` and `b` are equal; texts of 8 to 16
  /// bytes (most names) by two overlapping words, without a call.
  static bool same_bytes(const char* a, const char* b, std::size_t size) {
    if (size < 8 || size > 16) return std::memcmp(a, b, size) == 0;
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + size - 8, 8);
    std::memcpy(&b1, b + size - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }

  struct slot {
    std::uint32_t id_;     ///< the text's number; 0 marks a free slot
    std::uint32_t hash_;   ///< the text's hash
  };
  /// Eight bytes a step; the last word of a longer text overlaps the one
  /// before, a shorter text is taken in one word from overlapping halves
  /// (every byte counts, the size is mixed in first). The two halves of
  /// the result are folded into 32 bits.
  static std::uint32_t hash(const char* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull ^ size;
    const auto mix = [&h](std::uint64_t word) {
      h = (h ^ word) * 0x9E3779B97F4A7C15ull;
      h ^= h >> 32;
    };
    if (size >= 64) {
      // A long text (a description) in four independent lanes of eight
      // bytes, 32 bytes a step, folded into one; the last 32 bytes overlap.
      std::uint64_t lane[4] = {h, h ^ 0x243F6A8885A308D3ull, h ^ 0x13198A2E03707344ull, h ^ 0xA4093822299F31D0ull};
      const auto step = [&lane](const char* p) {
        for (int k = 0; k < 4; ++k) {
          std::uint64_t word;
          std::memcpy(&word, p + 8 * k, 8);
          lane[k] = (lane[k] ^ word) * 0x9E3779B97F4A7C15ull;
          lane[k] ^= lane[k] >> 29;
        }
      };
      std::size_t i = 0;
      for (; i + 32 <= size; i += 32) step(data + i);
      if (i < size) step(data + size - 32);
      for (std::uint64_t l : lane) mix(l);
    } else if (size >= 8) {
      std::size_t i = 0;
      for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        mix(word);
      }
      if (i < size) {
        std::uint64_t word;
        std::memcpy(&word, data + size - 8, 8);
        mix(word);
      }
    } else if (size >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, data, 4);
      std::memcpy(&last, data + size - 4, 4);
      mix((static_cast<std::uint64_t>(last) << 32) | first);
    } else {
      const auto byte = [data](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])); };
      mix(byte(0) | (byte(size / 2) << 8) | (byte(size - 1) << 16));
    }
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }
  /// The first slot tried for hash `h`: its high bits after one more
  /// multiplication.
  std::size_t home(std::uint32_t h) const {
    return static_cast<std::size_t>((h * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  /// Doubles the slots; the texts are placed anew by the hashes they keep.
  void grow() {
    zeroed_array<slot> old(slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t k = 0; k < old.size(); ++k) {
      const slot& s = old[k];
      if (s.id_ == 0) continue;
      std::size_t i = home(s.hash_);
      while (slots_[i].id_ != 0) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  /// Stores the next text and gives its number; the texts lie in blocks
  /// that never move, so that token_text reads them in place.
  std::uint32_t add_text(const char* data, std::size_t size) {
    constexpr std::size_t per_block = std::size_t(1) << token_text::block_bits;
    if (count_ % per_block == 0) {
      // Room only: each text is made in its place when it is entered.
      block_starts_.push_back(static_cast<std::string*>(::operator new(per_block * sizeof(std::string))));
      token_text::blocks_ = block_starts_.data();
    }
    ::new (static_cast<void*>(block_starts_.back() + count_ % per_block)) std::string(data, size);
    return static_cast<std::uint32_t>(count_++);
  }

  /// The first text of each block of texts, by number. The table lasts to
  /// the end of the process and its texts with it.
  std::vector<std::string*> block_starts_;
  std::size_t count_ = 0;                               ///< texts stored
  zeroed_array<slot> slots_;                  ///< the hash table, a power of two in size
  std::size_t used_ = 0;                    ///< occupied slots
  std::array<std::uint32_t, 256> single_;   ///< numbers of the one-byte texts, 0 until entered
};

namespace {

token_text_table& texts() {
  static token_text_table* t = new token_text_table;  // token texts are read up to the end of the process
  return *t;
}

}  // namespace

void token_text::set_up() { texts(); }

const std::string& token_text::number_text(std::uint32_t id) {
  // The texts stay where they are made: a map's elements never move.
  static auto* const made = new std::unordered_map<std::uint32_t, std::string>;  // read up to the end of the process
  std::string& text = (*made)[id];
  if (text.empty()) text = std::to_string(id & ~number_bit);
  return text;
}

std::uint32_t token_text::intern(const char* data, std::size_t size) {
  if (const std::uint32_t number = number_id(data, size)) return number;
  return texts().number(data, size, true);
}

bool token_text::find(const char* data, std::size_t size, token_text& out) {
  if (const std::uint32_t number = number_id(data, size)) {
    out.id_ = number;
    return true;
  }
  const std::uint32_t id = texts().number(data, size, false);
  if (id == 0 && size != 0) return false;
  out.id_ = id;
  return true;
}


}  // namespace syntax
}  // namespace vorlane
