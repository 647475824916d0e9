// The semicolon-separated table with one row per participant of every
// accepted siege. It stays open from the start of the run to the end of the
// report loop; its texts are written as held (the header keeps its
// Windows-1250 letters: the table is not a page and is not recoded), except
// that a cell holding ";" or a double quote is put in double quotes with its
// quotes doubled, so that it stays one cell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"
#include "platform/output_files.h"
#include "platform/output_stream.h"

namespace obleg::analyzer {

// The header's column names in their order, as it holds them (Windows-1250).
std::vector<std::string_view> csvColumnNames();

// The rows of one siege (each ending in CR LF): side 0 in card order, then
// side 1.
std::string csvRows(const SiegeReport& siege);

class CsvTable {
 public:
  // Creates the table (replacing an old one) with its title and header
  // lines, through `files`, which must outlive the table. False when it
  // cannot be created; rows are then dropped.
  [[nodiscard]] bool open(platform::OutputFiles& files, const OutputSet& outputs);
  // One row per participant: side 0 in card order, then side 1.
  void writeRows(const SiegeReport& siege);
  // Rows made by csvRows.
  void write(std::string_view rows);
  // False when any write failed (not again when open already said so).
  [[nodiscard]] bool close();

 private:
  // Rows are gathered and written a part at a time.
  std::optional<platform::OutputStream> file_;
  bool created_ = false;
};

}  // namespace obleg::analyzer
