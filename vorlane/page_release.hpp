// Giving back the memory of data that is read no more: the whole pages
// inside a range go back to the system (they read as zeros if touched
// again), while the range stays allocated to its owner.
#ifndef VORLANE_PAGE_RELEASE_HPP
#define VORLANE_PAGE_RELEASE_HPP

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace vorlane {

/// Gives back the whole pages within the `bytes` bytes at `begin`.
inline void release_pages(char* begin, std::size_t bytes) {
  constexpr std::uintptr_t page = 4096;
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) & ~(page - 1);
  const std::uintptr_t stop = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~(page - 1);
  if (stop > first) (void)::madvise(reinterpret_cast<void*>(first), stop - first, MADV_DONTNEED);
}

}  // namespace vorlane

#endif
