// Writes the replay file of one siege: the fighter lines when the siege is
// accepted, then its events and heals in log order.
#pragma once

#include <filesystem>

#include "analyzer/reading/combat_log_sink.h"
#include "analyzer/base/output_set.h"
#include "analyzer/stats/records.h"
#include "platform/output_file.h"

namespace obleg {

// replay folder / (report base name + ".zrd"); the base name is the report
// file's name up to its first ".".
std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege);

class ReplayWriter {
 public:
  // Creates (or truncates) the file and writes one fighter line per
  // participant, in participant order. False when the file cannot be created.
  bool open(const OutputSet& outputs, const SiegeReport& siege);
  void appendEvent(const ReplayEvent& event);
  void appendHeal(const ReplayHeal& heal);
  // False when any write failed.
  bool close();
  bool isOpen() const { return file_.isOpen(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  OutputFile file_;
  std::filesystem::path path_;
};

}  // namespace obleg
