#pragma once

#include <cstddef>

namespace payments {

// Gives the page caches of this program's connections one block of memory
// advised for huge pages, as large as writing `files` payment files fills,
// at most the cache of an index being written and one more connection's:
// filling the cache then faults a few times instead of once a page, which on
// a virtual machine costs microseconds each. Takes effect only before the
// program's first connection, and only once; pages beyond the block, and
// all of them where the block cannot be had, come from the heap.
void UsePageCacheBlock(std::size_t files);

// Called before each connection: once one is open, the caches' memory is
// settled and UsePageCacheBlock does nothing.
void SettlePageCacheMemory();

} // namespace payments
