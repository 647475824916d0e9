// How many files this process may hold open at once. A program that keeps
// many files open (the analyzer's fighter pages) sizes its cache from this
// instead of assuming a usual limit that a shell or a C runtime may lower.
#pragma once

#include <cstddef>

namespace obleg::platform {

// The number of files the process may have open at a time, after asking for
// as many as the system grants without special rights: on POSIX systems the
// soft RLIMIT_NOFILE (0 when unlimited); on Windows the C runtime's stream
// limit, raised with _setmaxstdio as far as it goes.
size_t openFileLimit();

}  // namespace obleg::platform
