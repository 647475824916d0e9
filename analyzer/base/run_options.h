// The settings of one analysis run, from the command line or the prompt.
#pragma once

namespace obleg::analyzer {

struct RunOptions {
  int reportMode = 1;  // 1 = full report, 2 = short report
  bool noFinalPrompt = false;
  bool acceptArena = false;
  bool acceptSieges = false;
  bool acceptExpeditions = false;
};

}  // namespace obleg::analyzer
