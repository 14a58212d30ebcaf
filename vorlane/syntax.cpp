// The grammar engine: parse-tree values (deep copy and destruction without
// recursion), the separator base, the tokenizer loop, the table-driven
// matcher with its commit rule, and the character helpers of the lexers.
#include "vorlane/syntax.hpp"

#include "vorlane/syntax_list.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstddef>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "vorlane/reporter.hpp"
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
    add_text(nullptr, 0);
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
    if (size >= 8) {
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
      blocks_.push_back(std::make_unique<std::string[]>(per_block));
      block_starts_.push_back(blocks_.back().get());
      token_text::blocks_ = block_starts_.data();
    }
    if (size != 0) block_starts_.back()[count_ % per_block].assign(data, size);
    return static_cast<std::uint32_t>(count_++);
  }

  std::vector<std::unique_ptr<std::string[]>> blocks_;  ///< the texts, by number
  std::vector<std::string*> block_starts_;              ///< the first text of each block
  std::size_t count_ = 0;                               ///< texts stored
  zeroed_array<slot> slots_;                ///< the hash table, a power of two in size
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

std::uint32_t token_text::intern(const char* data, std::size_t size) { return texts().number(data, size, true); }

bool token_text::find(const char* data, std::size_t size, token_text& out) {
  const std::uint32_t id = texts().number(data, size, false);
  if (id == 0 && size != 0) return false;
  out.id_ = id;
  return true;
}


// ---------------------------------------------------------------- tree storage

tree_storage* tree_storage::open_ = nullptr;

tree_storage*& tree_storage::current() {
  if (open_ == nullptr) open_ = new tree_storage(nullptr);  // lives to the end of the process
  return open_;
}

tree_storage::tree_storage(std::nullptr_t) {}

tree_storage::tree_storage() : enclosing_(current()) { current() = this; }

tree_storage& tree_storage::lasting() {
  static tree_storage* const s = new tree_storage(nullptr);  // lives to the end of the process
  return *s;
}

void* tree_storage::take_block(std::size_t bytes) { return take(bytes); }

namespace {

/// Chunks from this size on are mapped with their pages present at once:
/// one system call instead of a page fault for every 4 KiB that the tree
/// fills.
constexpr std::size_t mapped_chunk = 1024 * 1024;

/// The size of the largest standard chunk.
constexpr std::size_t largest_chunk = 4 * 1024 * 1024;

/// Chunks of largest_chunk bytes kept from a storage that was closed while
/// another one was open (the tokens' storage, closed once the input has
/// parsed), as many as keep_spare asked for: the chunks made next take them
/// first, so that their pages, already present, serve again (for the
/// parameters) instead of fresh pages being faulted in. Closing the
/// outermost storage gives the rest back to the system.
std::vector<char*>& spare_chunks() {
  static auto* const spare = new std::vector<char*>;  // lives to the end of the process
  return *spare;
}

/// The bytes of chunks the next inner storage closed keeps (keep_spare).
std::size_t spare_wanted = 0;

/// A chunk of `size` bytes.
char* new_chunk(std::size_t size) {
  std::vector<char*>& spare = spare_chunks();
  if (size == largest_chunk && !spare.empty()) {
    char* p = spare.back();
    spare.pop_back();
    return p;
  }
  if (size >= mapped_chunk) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(p);
  }
  void* p = std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<char*>(p);
}

}  // namespace

tree_storage::~tree_storage() {
  if (current() == this) current() = enclosing_;
  const bool inner = enclosing_ != nullptr && enclosing_->enclosing_ != nullptr;
  std::vector<char*>& spare = spare_chunks();
  if (inner) {
    for (chunk& c : chunks_) {
      if (spare_wanted < largest_chunk) break;
      if (c.size_ != largest_chunk) continue;
      spare.push_back(c.data_);
      c.data_ = nullptr;
      spare_wanted -= largest_chunk;
    }
    spare_wanted = 0;
  }
  chunks_.clear();
  if (!inner) {
    for (char* p : spare) munmap(p, largest_chunk);
    spare.clear();
  }
}

void tree_storage::keep_spare(std::size_t bytes) { spare_wanted = bytes; }

tree_storage::chunk::~chunk() {
  if (data_ == nullptr) return;
  if (size_ >= mapped_chunk)
    munmap(data_, size_);
  else
    std::free(data_);
}

void* tree_storage::take(std::size_t bytes) {
  constexpr std::size_t align = alignof(std::max_align_t) < 8 ? 8 : 8;
  bytes = (bytes + align - 1) & ~(align - 1);
  if (bytes > left_) {
    const std::size_t size = std::max(chunk_size_, bytes);
    chunks_.emplace_back(new_chunk(size), size);
    next_ = chunks_.back().data_;
    left_ = size;
    if (chunk_size_ < largest_chunk) chunk_size_ *= 2;
  }
  void* p = next_;
  next_ += bytes;
  left_ -= bytes;
  return p;
}

// ---------------------------------------------------------------- clauses and values

namespace {

/// Room for `n` values in the tree storage.
value* allocate_values(std::size_t n) { return static_cast<value*>(tree_storage::allocate(n * sizeof(value))); }

/// The empty clause every empty value refers to; it is never changed.
tree_array& empty_array() {
  static tree_array empty;
  return empty;
}

}  // namespace

tree_array::tree_array(std::initializer_list<value> values) {
  reserve(values.size());
  for (const value& v : values) push_back(v);
}

tree_array::tree_array(const tree_array& other) {
  reserve(other.size_);
  for (const value& v : other) push_back(v);
}

tree_array& tree_array::operator=(const tree_array& other) {
  if (this == &other) return *this;
  tree_array copy(other);
  return *this = std::move(copy);
}

tree_array& tree_array::operator=(tree_array&& other) noexcept {
  if (this == &other) return *this;
  data_ = other.data_;
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.data_ = nullptr;
  other.size_ = other.capacity_ = 0;
  return *this;
}

const value& tree_array::at(std::size_t i) const {
  VORLANE_INVARIANT(i < size_);
  return data_[i];
}

void tree_array::move_to(std::size_t n) {
  VORLANE_INVARIANT(this != &empty_array());
  VORLANE_INVARIANT(n <= 0xFFFFFFFFu);
  value* fresh = allocate_values(n);
  for (std::uint32_t i = 0; i < size_; ++i) new (fresh + i) value(data_[i]);
  data_ = fresh;
  capacity_ = static_cast<std::uint32_t>(n);
}

void tree_array::grow_and_push(const value& v) {
  const value copy = v;  // `v` may lie in the block that moves
  reserve(capacity_ == 0 ? 2 : std::size_t(capacity_) * 2);
  new (data_ + size_++) value(copy);
}

value::value() : bits_(reinterpret_cast<std::uintptr_t>(&empty_array()) | 1u) {}

value::value(tree_array&& array) {
  if (array.empty() && array.capacity_ == 0) {
    bits_ = reinterpret_cast<std::uintptr_t>(&empty_array()) | 1u;
    return;
  }
  tree_array* node = new (tree_storage::allocate(sizeof(tree_array))) tree_array(std::move(array));
  bits_ = reinterpret_cast<std::uintptr_t>(node) | 1u;
}

value::value(const tree_array& array) : value(tree_array(array)) {}

tree_array* value::own_array() {
  if (array() == &empty_array()) {
    tree_array* node = new (tree_storage::allocate(sizeof(tree_array))) tree_array();
    bits_ = reinterpret_cast<std::uintptr_t>(node) | 1u;
  }
  return array();
}

// ---------------------------------------------------------------- separator and tokenizer

separator::~separator() = default;
void separator::reset() {}

void tokenize(const text& source, separator& sep, token_sequence& tokens) {
  sep.reset();
  text::const_iterator next = source.begin();
  const text::const_iterator end = source.end();
  // Every token takes at least one character: room for as many tokens as
  // characters never needs to move the sequence, and the part not used is
  // never touched, so it costs address space, not memory.
  tokens.reserve(tokens.size() + source.size() + 1);
  token t;
  while (sep(next, end, t)) {
    tokens.emplace_back(t);
    t = token();
  }
}

// ---------------------------------------------------------------- matcher

namespace {

/// Location of the end of input: one line below the last token of the
/// sequence set by set_match_sequence; no location for an empty sequence.
context& eof_location() {
  static context where;
  return where;
}

/// The rule nesting depth of the matcher and its limit. Each level costs a
/// few stack frames (match, match_any, the rule); 2000 levels take less than
/// 2 MB of stack even with sanitizer instrumentation. Input nested deeper
/// (about 280 ENUM definitions inside each other, or 650 nested parameter
/// values) ends with the fatal error "too much nesting level for
/// definitions" at the token where the limit is passed.
constexpr int max_match_depth = 2000;
int match_depth = 0;

/// Counts one nesting level for the lifetime of a match call.
class depth_guard {
public:
  depth_guard(token_iterator at, token_iterator last) {
    if (++match_depth > max_match_depth) {
      --match_depth;
      context where = eof_location();
      if (at != last) {
        const token* t = at->get_token();
        if (t) where = t->location;
      }
      fatal(where, "too much nesting level for definitions");
    }
  }
  ~depth_guard() { --match_depth; }
  depth_guard(const depth_guard&) = delete;
  depth_guard& operator=(const depth_guard&) = delete;
};

/// Whether the text of `t` is `text`, as `t.value_ == text` tells, by the
/// texts' numbers: the patterns' few texts are looked up once each (a text
/// not entered yet is the text of no token).
bool has_text(const token& t, const char* text) {
  struct entry {
    const char* text_ = nullptr;  ///< the pattern's text
    std::uint32_t id_ = 0;        ///< its number
  };
  static std::array<entry, 64> known{};
  entry& e = known[(reinterpret_cast<std::uintptr_t>(text) >> 2) & 63];
  if (e.text_ != text) {
    token_text found;
    if (!token_text::find(text, std::strlen(text), found)) return false;
    e = entry{text, found.id()};
  }
  return t.value_.id() == e.id_;
}

/// The number of elements of a pattern before its end.
std::size_t pattern_size(pattern p) {
  std::size_t n = 0;
  while (p[n].kind != 0) ++n;
  return n;
}

}  // namespace

// Made on first use and kept to the end of the process; the last one found
// for each small kind is at hand without a search.
const token& shared_token(const token& t) {
  struct entry {
    std::uint32_t text_ = 0;     ///< the token text's number
    const token* token_ = nullptr;  ///< the token, null for none
  };
  static std::array<entry, 64> recent{};
  static auto* const all = new std::unordered_map<std::uint64_t, const token*>;  // to the end of the process
  const bool small = t.kind >= 0 && t.kind < 64;
  if (small) {
    const entry& e = recent[static_cast<std::size_t>(t.kind)];
    if (e.token_ != nullptr && e.text_ == t.value_.id()) return *e.token_;
  }
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(t.kind)) << 32) | t.value_.id();
  const token*& found = (*all)[key];
  if (found == nullptr) found = new token{t.kind, t.value_, token_location()};
  if (small) recent[static_cast<std::size_t>(t.kind)] = entry{t.value_.id(), found};
  return *found;
}

void set_match_sequence(token_iterator begin, token_iterator end) {
  context where;
  if (begin != end) {
    const token* t = std::prev(end)->get_token();
    VORLANE_INVARIANT(t != nullptr);
    where = context(t->location.file_, t->location.line_ + 1);
  }
  eof_location() = where;
}

namespace {

/// match() with the pattern's values appended to `gathered` (empty on
/// entry, with room for `extra` values more) rather than wrapped in one
/// clause: true when match() would append that clause.
bool match_values(pattern p, token_iterator& first, token_iterator last, tree_array& gathered, std::size_t extra) {
  depth_guard guard(first, last);
  bool result = true;
  bool committed = false;
  token_iterator it = first;
  const pattern_element* e = p;
  while (it != last) {
    if (e->kind == 0) {
      first = it;
      return true;
    }
    if (e->commit) committed = true;
    if (e->kind < 0) {
      VORLANE_INVARIANT(e->rule != nullptr);
      if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
      if (!e->rule(it, last, gathered)) {
        result = false;
        break;
      }
      ++e;
      continue;
    }
    const token* t = it->get_token();
    VORLANE_INVARIANT(t != nullptr);
    if (t->kind != e->kind) {
      result = false;
      if (committed) error(t->location, "syntax error before `%1%'", t->value_);
      break;
    }
    if (e->text != nullptr && !has_text(*t, e->text)) {
      result = false;
      if (committed) error(t->location, "missing `%1%' before %2%", e->text, t->value_);
      break;
    }
    if (gathered.empty()) gathered.reserve(pattern_size(p) + extra);
    gathered.push_back(e->shared ? value::refer(shared_token(*t)) : value(*t));
    ++e;
    ++it;
  }
  if (it == last) {
    if (e->kind != 0 && (committed || e->commit)) {
      error(eof_location(), "syntax error before `%1%'", "EOF");
    }
    first = it;
  }
  return result;
}

}  // namespace

bool match(pattern p, token_iterator& first, token_iterator last, tree_array& clause) {
  tree_array gathered;
  if (!match_values(p, first, last, gathered, 0)) return false;
  clause.emplace_back(std::move(gathered));
  return true;
}

int max_nesting_depth() { return max_match_depth; }

bool match_token(int kind_a, int kind_b, token_iterator& first, token_iterator last, tree_array& clause) {
  // The table rule matches its one-element patterns one nesting level down.
  depth_guard guard(first, last);
  if (first == last) {
    clause.emplace_back(tree_array());
    return true;
  }
  const token* t = first->get_token();
  VORLANE_INVARIANT(t != nullptr);
  if (t->kind != kind_a && t->kind != kind_b) return false;
  clause.push_back(value(*t));
  ++first;
  return true;
}

bool match_list(rule_function item, token_iterator& first, token_iterator last, tree_array& clause) {
  depth_guard guard(first, last);
  token_iterator it = first;
  tree_array* owner = &clause;  // the array that receives the next level
  for (;;) {
    tree_array level;
    // At the end of input the first alternative ends before its item, and a
    // failing item leaves only the empty alternative: both give [].
    if (it == last || !item(it, last, level)) {
      owner->emplace_back(tree_array());
      break;
    }
    owner->emplace_back(std::move(level));
    if (it == last) break;  // the tokens ran out before the rest: [item]
    owner = owner->back().get_tree_array();
  }
  first = it;
  return true;
}

bool nesting_room(int levels) { return match_depth + levels <= max_match_depth; }

bool match_flat_list(pattern item, token_iterator& first, token_iterator last, tree_array& clause,
                     rule_function quick) {
  depth_guard guard(first, last);
  token_iterator it = first;
  tree_array* owner = &clause;  // the array that receives the next level
  for (;;) {
    tree_array level;
    const bool matched =
        it != last && ((quick != nullptr && quick(it, last, level)) || match_values(item, it, last, level, 1));
    if (!matched) {
      owner->emplace_back(tree_array());
      break;
    }
    owner->emplace_back(std::move(level));
    if (it == last) break;  // the tokens ran out before the rest: the item's values alone
    owner = owner->back().get_tree_array();
  }
  first = it;
  return true;
}

bool match_separated_list(rule_function item, int separator_kind, bool commit_rest,
                          token_iterator& first, token_iterator last, tree_array& clause) {
  depth_guard guard(first, last);
  token_iterator it = first;
  if (it == last) {
    clause.emplace_back(tree_array());
    return true;
  }
  tree_array* owner = &clause;       // the array that receives the next level
  tree_array* waiting = nullptr;     // the level [item, SEP] whose rest is being matched
  token_iterator separator_at = it;  // position of that level's separator
  for (;;) {
    tree_array level;
    if (!item(it, last, level)) {
      if (waiting == nullptr) return false;
      // The rest failed, so that level falls back to its second alternative:
      // the item alone, ending before the separator.
      waiting->pop_back();
      it = separator_at;
      break;
    }
    const token* t = it == last ? nullptr : it->get_token();
    if (t == nullptr || t->kind != separator_kind) {
      owner->emplace_back(std::move(level));
      break;
    }
    separator_at = it;
    level.push_back(value(*t));
    ++it;
    if (it == last) {
      if (commit_rest) error(eof_location(), "syntax error before `%1%'", "EOF");
      owner->emplace_back(std::move(level));
      break;
    }
    owner->emplace_back(std::move(level));
    waiting = owner->back().get_tree_array();
    owner = waiting;
  }
  first = it;
  return true;
}

namespace {

/// Whether matching `p` at `at` would fail at its first element without a
/// trace: a token of another kind or text where the pattern starts with an
/// uncommitted token element, and no nesting limit in reach.
bool fails_at_once(pattern p, token_iterator at, token_iterator last) {
  if (at == last || p->kind <= 0 || p->commit || match_depth >= max_match_depth) return false;
  const token* t = at->get_token();
  return t != nullptr && (t->kind != p->kind || (p->text != nullptr && !has_text(*t, p->text)));
}

}  // namespace

bool match_any(pattern_list patterns, token_iterator& first, token_iterator last, tree_array& clause) {
  for (; *patterns != nullptr; ++patterns) {
    const pattern p = *patterns;
    if (fails_at_once(p, first, last)) continue;
    if (match_depth < max_match_depth) {
      // Two common forms matched as match() would, without its loop: the
      // empty pattern (an empty clause) and one uncommitted token element
      // that fails_at_once found to match.
      if (p->kind == 0) {
        clause.emplace_back(tree_array());
        return true;
      }
      if (p->kind > 0 && !p->commit && p[1].kind == 0 && first != last) {
        const token* t = first->get_token();
        if (t != nullptr) {
          tree_array gathered;
          gathered.reserve(1);
          gathered.push_back(p->shared ? value::refer(shared_token(*t)) : value(*t));
          clause.emplace_back(std::move(gathered));
          ++first;
          return true;
        }
      }
    }
    if (match(p, first, last, clause)) return true;
  }
  return false;
}

// ---------------------------------------------------------------- character helpers

bool find_word(const char* const* words, const std::string& word) {
  for (; *words != nullptr; ++words) {
    if (word == *words) return true;
  }
  return false;
}

int digraph(const char* first, const char* last) {
  if (last - first < 2) return -1;
  static const char* const forms[] = {"<%", "%>", "<:", ":>", "%:"};
  static const char meanings[] = {'{', '}', '[', ']', '#'};
  for (int i = 0; i < 5; ++i) {
    if (first[0] == forms[i][0] && first[1] == forms[i][1]) return meanings[i];
  }
  return -1;
}

int trigraph(const char* first, const char* last) {
  if (last - first < 3 || first[0] != '?' || first[1] != '?') return -1;
  static const char forms[] = "=(/)'<!>-";
  static const char meanings[] = "#[\\]^{|}~";
  const char* found = std::strchr(forms, first[2]);
  if (first[2] == '\0' || found == nullptr) return -1;
  return meanings[found - forms];
}

long universal_character(const char* first, const char* last, const char*& end) {
  const char* p = first;
  if (p < last && *p == '\\') {
    ++p;
  } else if (last - p >= 3 && p[0] == '?' && p[1] == '?' && p[2] == '/') {
    p += 3;
  } else {
    return -1;
  }
  if (p >= last) return -1;
  int digits;
  if (*p == 'u') {
    digits = 4;
  } else if (*p == 'U') {
    digits = 8;
  } else {
    return -1;
  }
  ++p;
  if (last - p < digits) return -1;
  long code = 0;
  for (int i = 0; i < digits; ++i, ++p) {
    const char c = *p;
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      d = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      d = c - 'A' + 10;
    } else {
      return -1;
    }
    code = code * 16 + d;
  }
  const bool allowed = code >= 0xA0 || code == 0x24 || code == 0x40 || code == 0x60;
  if (!allowed || (code >= 0xD800 && code < 0xE000)) return -1;
  end = p;
  return code;
}

}  // namespace syntax
}  // namespace vorlane
