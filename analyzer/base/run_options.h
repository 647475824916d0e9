// The settings of one analysis run, from the command line or the prompt.
#pragma once

namespace obleg::analyzer {

// The full report adds the per-siege summary entries, the detailed tables and
// the fighter pages; the short one writes the reduced tables and deletes the
// fighter pages at the end.
enum class ReportMode { kFull = 1, kShort = 2 };

struct RunOptions {
  ReportMode reportMode = ReportMode::kFull;
  bool noFinalPrompt = false;
  bool acceptArena = false;
  bool acceptSieges = false;
  bool acceptExpeditions = false;
  // Leave the chronicle database alone: the war is not recorded.
  bool noChronicle = false;
};

}  // namespace obleg::analyzer
