// The semicolon-separated table with one row per participant of every
// accepted siege. It stays open from the start of the run to the end of the
// report loop; its texts are written as held (the header keeps its
// Windows-1250 letters: the table is not a page and is not recoded).
#pragma once

#include "analyzer/base/output_set.h"
#include "analyzer/stats/records.h"
#include "platform/output_file.h"

namespace obleg {

class CsvTable {
 public:
  // Creates the table (replacing an old one) with its title and header lines.
  // False when it cannot be created; rows are then dropped.
  bool open(const OutputSet& outputs);
  // One row per participant: side 0 in card order, then side 1.
  void writeRows(const SiegeReport& siege);
  // False when any write failed.
  bool close();

 private:
  OutputFile file_;
};

}  // namespace obleg
