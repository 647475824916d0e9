// Process-wide settings of the memory allocator.
#pragma once

namespace obleg::platform {

// Keeps memory that is freed for reuse instead of handing it back to the
// system at once. Each report allocates and frees buffers of a similar size
// (its text, the fighter pages' blocks); returned to the system, they would be
// mapped and zero-filled again for the next report. The peak stays what the
// largest report needs.
void keepFreedMemoryForReuse();

}  // namespace obleg::platform
