// Process-wide settings of the memory allocator.
#pragma once

#include <cstddef>

namespace obleg::platform {

// Keeps memory that is freed for reuse instead of handing it back to the
// system at once. Each report allocates and frees buffers of a similar size
// (its text, the fighter pages' blocks); returned to the system, they would be
// mapped and zero-filled again for the next report. The peak stays what the
// largest report needs.
void keepFreedMemoryForReuse();

// The bytes of memory the process holds resident; 0 where the system does not
// say.
size_t residentMemoryBytes();

// Hands the free memory of every thread's heap back to the system once the
// process holds more than `residentBound` bytes resident; returns whether it
// did. Called after an exceptionally large piece of work, whose buffers would
// otherwise stay mapped in the heap of the thread that made them while other
// threads map their own for the next one. Below the bound the memory is kept:
// handed back after every such piece, it would be faulted in again page by
// page for the next one.
bool giveBackFreedMemoryAbove(size_t residentBound);

}  // namespace obleg::platform
