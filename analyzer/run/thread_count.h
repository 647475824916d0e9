// How many threads read reports ahead of the run.
#pragma once

namespace obleg::analyzer {

// The environment variable that sets the count; 1 reads every report on the
// calling thread, in turn.
inline constexpr const char* kThreadCountVariable = "OBLEGSTAT_THREADS";

// `setting` is the variable's value (null when unset): a whole number from 1
// up is taken as it is (at most 256); anything else gives one thread per core
// (`cores`, 0 when unknown).
int analysisThreadCount(const char* setting, unsigned cores);

}  // namespace obleg::analyzer
