#include "PageCacheBlock.h"

#include "IndexSchema.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <sqlite3.h>
#include <sys/mman.h>

namespace payments {
namespace {

constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kHugePage = 2u << 20;
// At most the cache of the index being written, and the default cache (2 MB)
// of one more connection, a search beside it.
constexpr std::size_t kMostPages = std::size_t(kWrittenIndexCacheKiB) * 1024 / kPageBytes + 512;
// A file of a hundred entries fills about three pages; SQLite fills each slot
// of the block at once, so a small run is given a small block.
constexpr std::size_t kPagesPerFile = 3;
constexpr std::size_t kLeastPages = 64;

std::once_flag g_settled;

// The block stays for the life of the program: SQLite holds it from now on.
void GiveBlock(std::size_t pages)
{
    int header = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK)
        return;
    const std::size_t slot = (kPageBytes + std::size_t(header) + 7) / 8 * 8;
    const std::size_t bytes = slot * pages;
    void* mapped = ::mmap(nullptr, bytes + kHugePage, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return;
    // From a huge page's edge, so that every page of the block can be one.
    const auto start =
        (reinterpret_cast<std::uintptr_t>(mapped) + kHugePage - 1) & ~(kHugePage - 1);
    void* block = reinterpret_cast<void*>(start);
    ::madvise(block, bytes, MADV_HUGEPAGE); // a hint: without huge pages all still works
    if (sqlite3_config(SQLITE_CONFIG_PAGECACHE, block, int(slot), int(pages)) != SQLITE_OK)
        ::munmap(mapped, bytes + kHugePage);
}

} // namespace

void UsePageCacheBlock(std::size_t files)
{
    std::call_once(g_settled, GiveBlock,
                   std::clamp(files * kPagesPerFile, kLeastPages, kMostPages));
}

void SettlePageCacheMemory()
{
    std::call_once(g_settled, [] {});
}

} // namespace payments
