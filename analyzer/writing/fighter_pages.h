// The fighter pages of one siege. Every participant's page receives one block
// per siege: a head with the siege and the fighter's stats, every log line
// that names the fighter, the opponents' stats, and the fighter's result.
//
// The blocks are built in memory, one chunk per page and siege, and appended
// to the pages only once the run has accepted the siege (writeSiegeFiles), so
// a siege of any size needs neither a file handle per fighter nor a reopen per
// line, and a siege can be read ahead of the run. Participants whose nicks
// lead to the same file share one buffer, which keeps their lines in the
// order in which they were written, exactly as appending to the file line by
// line would. Given a stream (siege_file_stream.h), the blocks are appended
// as they grow instead: whenever the pages' unwritten bytes reach the
// stream's part size, every page's are appended to it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "analyzer/base/output_set.h"
#include "analyzer/base/records.h"
#include "analyzer/writing/siege_file_stream.h"
#include "analyzer/writing/siege_files.h"

namespace obleg::analyzer {

class FighterPages {
 public:
  // With `stream`, the blocks go to it as they grow and takeChunks returns
  // nothing.
  explicit FighterPages(const OutputSet& outputs, SiegeFileStream* stream = nullptr)
      : outputs_(outputs), stream_(stream) {}
  FighterPages(const FighterPages&) = delete;
  FighterPages& operator=(const FighterPages&) = delete;

  // Opens a block on every participant's page, in participant order. A page
  // that is still empty when first written gets its head first.
  void beginBlocks(const SiegeReport& siege);
  // One combat-log entry (report markup) as a line of page text ("<br>" and
  // CR LF added) on the page of participant `participant`.
  void appendLogLine(int participant, std::string_view raw);
  // The "zaatakowany" line on the first fighter's page and the "atakujący"
  // line on the second's.
  void appendOpponentStats(const Participant& first, const Participant& second);
  // The result lines that end the block of `fighter`; its page's chunk is
  // finished once every participant sharing it has ended its block.
  void endBlock(const Participant& fighter);
  // Finishes whatever is still open.
  void flushAll();
  // The finished chunks, in the order they were finished (page text in the
  // output encoding).
  std::vector<FighterPageChunk> takeChunks();

 private:
  struct Page {
    std::filesystem::path path;
    std::string title;    // used when the page is created
    std::string pending;  // bytes of the chunk being built, in the output encoding
    int openBlocks = 0;   // participants whose block is not ended yet
    bool unfinished = false;  // streaming: bytes written or pending since the last chunk
  };

  Page* pageOf(int participant);
  // A line of literal pieces already in the output encoding.
  void line(Page& page, std::initializer_list<std::string_view> pieces);
  // Ends the line appended to `page.pending` since `start` with CR LF.
  void endLine(Page& page, size_t start);
  // "(zwina : spost) - (A : P", then `end` and the line's end.
  void statsLine(Page& page, size_t start, const Participant& fighter, std::string_view end);
  void flush(Page& page);
  // Streaming: every page's unwritten bytes to the stream.
  void writePending();

  const OutputSet& outputs_;
  std::vector<Page> pages_;
  std::vector<int> pageOfParticipant_;  // participant index -> index into pages_
  // Participant index -> "(zwina : spost) - (A : P" with the values it shows:
  // the text of every opponent-stats line naming that participant.
  struct StatsText {
    int64_t agility = 0;
    int64_t perception = 0;
    std::string text;
  };
  std::vector<StatsText> statsText_;
  // The last log entry and its page text (in the output encoding): an entry
  // goes to the actor's page and then to the target's, made once for both.
  bool haveLastLog_ = false;
  std::string lastLogRaw_;
  std::string lastLogLine_;
  std::vector<FighterPageChunk> chunks_;
  SiegeFileStream* stream_;
  size_t pendingBytes_ = 0;  // streaming: bytes in the pages' buffers
};

}  // namespace obleg::analyzer
