// The temporary file a download is written to, and its replacing the target.
// Where Linux and Windows differ: the file's creation (under a name nobody
// else chose, never an existing file or link) and the replace.
#pragma once

#include <cstdio>
#include <filesystem>

namespace obleg::platform {

// Creates a new file beside `target` for writing, named after it with a
// random part and ".part"; nullptr when none could be made. `partial`
// receives its name.
std::FILE* createPartialFile(const std::filesystem::path& target, std::filesystem::path& partial);

// Moves the finished file over the target, replacing an existing one.
bool replaceWithPartialFile(const std::filesystem::path& partial,
                            const std::filesystem::path& target);

}  // namespace obleg::platform
