// The memory of the front end: the tree storage and its chunks, the
// sections of it that are given back early, and the token sequence's
// mapping, whose pages given up behind the matcher serve as chunks of the
// tree storage again.
#include "vorlane/syntax.hpp"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "vorlane/reporter.hpp"
#include "vorlane/sanitizer.hpp"

namespace vorlane {
namespace syntax {

// ---------------------------------------------------------------- tree storage

tree_storage* tree_storage::open_ = nullptr;

tree_storage*& tree_storage::current() {
  if (open_ == nullptr) open_ = new tree_storage(nullptr);  // lives to the end of the process
  return open_;
}

tree_storage::tree_storage(std::nullptr_t) {}

tree_storage::tree_storage() : enclosing_(current()) { current() = this; }

namespace {

/// Chunks from this size on are mappings of their own (given back to the
/// system when the storage closes).
constexpr std::size_t mapped_chunk = 1024 * 1024;

/// The size of the largest standard chunk.
constexpr std::size_t largest_chunk = 4 * 1024 * 1024;

/// Pieces of largest_chunk bytes of the token sequence's pages given up
/// behind the matcher: the chunks of that size made next take them first,
/// so that their pages, already present, serve the tree instead of fresh
/// pages being faulted in. Closing the outermost storage, or freeing the
/// sequence, gives the rest back to the system.
std::vector<char*>& spare_chunks() {
  static auto* const spare = new std::vector<char*>;  // lives to the end of the process
  return *spare;
}

/// A chunk of `size` bytes.
char* new_chunk(std::size_t size) {
  std::vector<char*>& spare = spare_chunks();
  if (size == largest_chunk && !spare.empty()) {
    char* p = spare.back();
    spare.pop_back();
    return p;
  }
  if (size >= mapped_chunk) {
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(p);
  }
  void* p = std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<char*>(p);
}

/// The size of a section's largest chunk: below the size from which the C
/// library maps a block of its own (128 KiB at the least), so that every
/// chunk of a section comes from the heap (see new_section_chunk).
constexpr std::size_t largest_section_chunk = 64 * 1024;

/// The smallest chunk of a section whose pages are made present at once.
constexpr std::size_t populated_chunk = 64 * 1024;

/// The page size.
std::size_t system_page_size() {
  static const std::size_t size = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return size;
}

/// The whole pages within the `size` bytes at `first` (the bytes are not read).
bool pages_within(void* first, std::size_t size, char*& begin, std::size_t& bytes) {
  const std::uintptr_t mask = system_page_size() - 1;
  const std::uintptr_t b = (reinterpret_cast<std::uintptr_t>(first) + mask) & ~mask;
  const std::uintptr_t e = (reinterpret_cast<std::uintptr_t>(first) + size) & ~mask;
  if (e <= b) return false;
  begin = reinterpret_cast<char*>(b);
  bytes = e - b;
  return true;
}

/// A chunk of `size` bytes (below mapped_chunk) for a section. It comes
/// from the heap, so that once the section is released its memory, pages
/// present, serves the model built next (whose objects come from the heap
/// too) instead of fresh pages being faulted in for them; a chunk of
/// populated_chunk bytes or more has its pages made present in one call,
/// as a mapped chunk does.
char* new_section_chunk(std::size_t size) {
  void* p = std::malloc(size);
  if (p == nullptr) throw std::bad_alloc();
  char* begin;
  std::size_t bytes;
  if (size >= populated_chunk && pages_within(p, size, begin, bytes))
    (void)madvise(begin, bytes, MADV_POPULATE_WRITE);  // where it is not known, the pages fault in as used
  return static_cast<char*>(p);
}

}  // namespace

tree_storage::~tree_storage() {
  free_sections();
  if (current() == this) current() = enclosing_;
  if (section_) {
    free_section_chunks();
    return;
  }
  chunks_.clear();
  free_.clear();
  const bool inner = enclosing_ != nullptr && enclosing_->enclosing_ != nullptr;
  if (!inner) {
    std::vector<char*>& spare = spare_chunks();
    for (char* p : spare) munmap(p, largest_chunk);
    spare.clear();
  }
}

tree_storage::chunk::~chunk() {
  if (data_ == nullptr) return;
  if (size_ >= mapped_chunk)
    munmap(data_, size_);
  else
    std::free(data_);
}

void tree_storage::give_back(const mark& m) {
  tree_storage* const s = open_;
  if (s == nullptr || s != m.storage_) return;
  // The chunks begun since the mark wait to be filled again.
  while (!s->chunks_.empty() && s->chunks_.back().data_ + s->chunks_.back().size_ != m.end_) {
    s->free_.push_back(std::move(s->chunks_.back()));
    s->chunks_.pop_back();
  }
#ifdef VORLANE_ADDRESS_SANITIZER
  s->free_.clear();  // a block read after it was given back reads freed memory
#endif
  if (s->chunks_.empty()) {
    s->next_ = nullptr;
    s->left_ = 0;
    return;
  }
  s->next_ = m.next_;
  s->left_ = static_cast<std::size_t>(m.end_ - m.next_);
}

void* tree_storage::take(std::size_t bytes) {
  constexpr std::size_t align = alignof(std::max_align_t) < 8 ? 8 : 8;
  bytes = (bytes + align - 1) & ~(align - 1);
  if (bytes > left_ && !free_.empty() && free_.back().size_ >= bytes) {
    // A chunk given back: its pages are present already.
    chunks_.push_back(std::move(free_.back()));
    free_.pop_back();
    next_ = chunks_.back().data_;
    left_ = chunks_.back().size_;
  }
  if (bytes > left_) {
    const std::size_t size = std::max(chunk_size_, bytes);
    chunks_.emplace_back(section_ && size < mapped_chunk ? new_section_chunk(size) : new_chunk(size), size);
    next_ = chunks_.back().data_;
    left_ = size;
    if (chunk_size_ < largest_chunk) chunk_size_ *= 2;
    if (section_ && chunk_size_ > largest_section_chunk) chunk_size_ = largest_section_chunk;
  }
  void* p = next_;
  next_ += bytes;
  left_ -= bytes;
  return p;
}

// ---------------------------------------------------------------- sections

namespace {

/// The kept sections' storages by their keys.
std::unordered_map<const void*, tree_storage*>& kept_sections() {
  static auto* const kept = new std::unordered_map<const void*, tree_storage*>;  // to the end of the process
  return *kept;
}

/// The key of a section's part: the address of the clause or token it holds.
const void* section_key(const value& part) {
  if (const tree_array* a = get_tree_array(part)) return a;
  return get_token(part);
}

}  // namespace

void tree_storage::free_sections() {
  for (tree_storage* s : sections_) {
    if (s == nullptr) continue;
    kept_sections().erase(s->section_key_);
    delete s;
  }
  sections_.clear();
}

void tree_storage::free_section_chunks() {
  // Every chunk goes back at once: a value read after its section was
  // released reads freed memory, which the address sanitizer reports (a
  // chunk of a single large block is unmapped: such a read faults).
  chunks_.clear();
  free_.clear();
  next_ = nullptr;
  left_ = 0;
}

void tree_storage::trim_section() {
  if (!chunks_.empty() && left_ > 0 && chunks_.back().size_ >= populated_chunk && chunks_.back().size_ < mapped_chunk) {
    char* begin;
    std::size_t bytes;
    if (pages_within(next_, left_, begin, bytes)) (void)madvise(begin, bytes, MADV_DONTNEED);
  }
  left_ = 0;
}

tree_section::tree_section() : storage_(new tree_storage()) {
  storage_->section_ = true;
  // Most parts are small (a spec of a few definitions): a section starts
  // with a small chunk, so that it costs little more than its tree.
  storage_->chunk_size_ = 1024;
}

tree_section::~tree_section() { delete storage_; }

void tree_section::keep(const value& part) {
  VORLANE_INVARIANT(storage_ != nullptr);
  tree_storage* const s = storage_;
  storage_ = nullptr;
  tree_storage* const keeper = s->enclosing_;
  if (tree_storage::current() == s) tree_storage::current() = keeper;
  const void* const key = section_key(part);
  if (s->chunks_.empty() || key == get_tree_array(value())) {
    delete s;
    return;
  }
  s->trim_section();
  const bool entered = kept_sections().emplace(key, s).second;
  VORLANE_INVARIANT(entered);
  s->section_key_ = key;
  s->section_slot_ = keeper->sections_.size();
  keeper->sections_.push_back(s);
}

bool tree_section::release(const value& part) {
  auto& kept = kept_sections();
  const auto found = kept.find(section_key(part));
  if (found == kept.end()) return false;
  tree_storage* const s = found->second;
  kept.erase(found);
  s->enclosing_->sections_[s->section_slot_] = nullptr;
  delete s;
  return true;
}

std::size_t tree_section::kept() { return kept_sections().size(); }

// ---------------------------------------------------------------- token sequence

static_assert(sizeof(token) == 16, "a token takes 16 bytes");
static_assert(std::is_trivially_copyable<token>::value && std::is_trivially_destructible<token>::value,
              "tokens are given up with their pages, without being destroyed");

namespace {

constexpr std::size_t page_size = 4096;

/// The pieces in which a window's pages are given up and moved.
constexpr std::size_t window_piece = 256 * 1024;

/// `bytes` rounded up to whole pages.
std::size_t whole_pages(std::size_t bytes) { return (bytes + page_size - 1) & ~(page_size - 1); }

/// Makes the pages of [p, p + bytes) present and writable in one go; where
/// the system cannot, they come with page faults as they are written.
void make_present(char* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  (void)madvise(p, bytes, MADV_POPULATE_WRITE);
#else
  (void)madvise(p, bytes, 23);  // MADV_POPULATE_WRITE, from Linux 5.14 on
#endif
}

}  // namespace

token_sequence::~token_sequence() {
  if (data_ == nullptr) return;
  if (window_) {
    // The pieces given up and not moved since, and everything from the
    // first piece not given up on; the holes left by the pieces moved away
    // may hold other mappings by now.
    for (char* piece : recycled_) munmap(piece, window_piece);
    const std::size_t mapped = whole_pages(capacity_ * sizeof(token));
    if (given_up_ < mapped) munmap(reinterpret_cast<char*>(data_) + given_up_, mapped - given_up_);
    return;
  }
  // The pieces given up and not taken since go back with the rest.
  std::vector<char*>& spare = spare_chunks();
  char* const base = reinterpret_cast<char*>(data_);
  for (std::size_t i = spare.size(); i-- > 0;) {
    if (spare[i] >= base && spare[i] < base + given_up_) {
      munmap(spare[i], largest_chunk);
      spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  const std::size_t mapped = whole_pages(capacity_ * sizeof(token));
  if (given_up_ < mapped) munmap(base + given_up_, mapped - given_up_);
}

bool token_sequence::keeps_spare() {
#ifdef VORLANE_ADDRESS_SANITIZER
  return false;  // given-up tokens read by mistake then fault at once
#else
  const tree_storage* const open = tree_storage::open_;
  return open != nullptr && open->enclosing_ != nullptr;
#endif
}

void token_sequence::use_as_window() {
  VORLANE_INVARIANT(size_ == 0 && given_up_ == 0);
  window_ = true;
  ready_ = 0;  // pieces are made present (or moved here) one at a time
}

void token_sequence::give_up_before(const_iterator position) {
  VORLANE_INVARIANT(position >= begin() && position <= end());
  if (window_) {
    const std::size_t bytes = static_cast<std::size_t>(position - data_) * sizeof(token) / window_piece * window_piece;
    char* const base = reinterpret_cast<char*>(data_);
    for (std::size_t at = given_up_; at < bytes; at += window_piece) {
#ifdef VORLANE_ADDRESS_SANITIZER
      munmap(base + at, window_piece);  // given-up tokens read by mistake then fault at once
#else
      recycled_.push_back(base + at);
#endif
    }
    given_up_ = std::max(given_up_, bytes);
    return;
  }
  const std::size_t bytes = static_cast<std::size_t>(position - data_) * sizeof(token) / largest_chunk * largest_chunk;
  if (bytes <= given_up_) return;
  // A few pieces wait for the next chunks of the storage being filled,
  // when it takes pieces of this size; the others go back at once.
  constexpr std::size_t waiting_pieces = 4;
  char* const base = reinterpret_cast<char*>(data_);
  const bool keep = keeps_spare() && tree_storage::open_->chunk_size_ == largest_chunk;
  std::vector<char*>& spare = spare_chunks();
  for (std::size_t at = given_up_; at < bytes; at += largest_chunk) {
    if (keep && spare.size() < waiting_pieces)
      spare.push_back(base + at);
    else
      munmap(base + at, largest_chunk);
  }
  given_up_ = bytes;
}

void token_sequence::reserve(std::size_t n) {
  if (n > capacity_) remap(n);
}

void token_sequence::remap(std::size_t n) {
  VORLANE_INVARIANT(given_up_ == 0);
  if (n > std::size_t(-1) / (2 * sizeof(token))) throw std::bad_alloc();
  const std::size_t old_bytes = whole_pages(capacity_ * sizeof(token));
  const std::size_t bytes = whole_pages(n * sizeof(token));
  void* p = data_ == nullptr
                ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
                : mremap(data_, old_bytes, bytes, MREMAP_MAYMOVE);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = static_cast<token*>(p);
  capacity_ = bytes / sizeof(token);
  // A small sequence keeps to page faults; a large one has its pages made
  // present a piece at a time.
  if (bytes < mapped_chunk) ready_ = capacity_;
}

void token_sequence::make_room() {
  if (window_) {
    // The next piece: the pages of one given up behind, moved here, or
    // fresh ones made present in one go.
    const std::size_t from = ready_ * sizeof(token);
    const std::size_t mapped = whole_pages(capacity_ * sizeof(token));
    if (from + window_piece > mapped) {
      if (ready_ == capacity_) throw std::bad_alloc();  // more tokens than the room reserved
      ready_ = capacity_;  // the tail of the mapping: faulted in as used
      return;
    }
    char* const to = reinterpret_cast<char*>(data_) + from;
    bool moved = false;
    while (!recycled_.empty() && !moved) {
      char* const piece = recycled_.back();
      recycled_.pop_back();
      moved = mremap(piece, window_piece, window_piece, MREMAP_MAYMOVE | MREMAP_FIXED, to) != MAP_FAILED;
      if (!moved) munmap(piece, window_piece);
    }
    if (!moved) make_present(to, window_piece);
    ready_ = (from + window_piece) / sizeof(token);
    return;
  }
  if (ready_ == capacity_) remap(capacity_ == 0 ? page_size / sizeof(token) : capacity_ * 2);
  if (size_ < ready_) return;
  // The next piece, up to the next multiple of mapped_chunk bytes: a
  // smaller step than the pieces given up, so that the last piece of a
  // sequence holds few pages not needed.
  const std::size_t from = ready_ * sizeof(token);
  const std::size_t to = std::min((from / mapped_chunk + 1) * mapped_chunk, capacity_ * sizeof(token));
  make_present(reinterpret_cast<char*>(data_) + from, to - from);
  ready_ = to / sizeof(token);
}

}  // namespace syntax
}  // namespace vorlane
