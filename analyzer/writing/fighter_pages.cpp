/*
 * Builds each participant's block on their fighter page for one siege. beginBlocks comes first: it
 * maps participants to shared pages by file path, caches stats text and writes each block's head.
 * Log and opponent lines follow, and endBlock writes the result table and finishes the page's
 * chunk once all its sharers are done. Every line ends in endLine, which is where streamed bytes
 * are counted and writePending is triggered.
 */
#include "analyzer/writing/fighter_pages.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/number_text.h"
#include "analyzer/base/report_text.h"
#include "analyzer/writing/fighter_page_name.h"
#include "analyzer/writing/page_format.h"
#include "analyzer/writing/page_frame.h"
#include "analyzer/writing/text_join.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {
constexpr size_t kUsualBlockSize = 1 << 15;
}  // namespace

// Flushing comes first so the previous siege's open chunks are kept; clearing pages_ without it
// would drop their pending bytes.
void FighterPages::beginBlocks(const SiegeReport& siege) {
  flushAll();
  pages_.clear();
  pageOfParticipant_.assign(static_cast<size_t>(siege.participantCount()), -1);
  statsText_.resize(static_cast<size_t>(siege.participantCount()));

  std::string siegeLine =
      joinText({"<br><br>Oblężenie: '"_cp1250, htmlText(siege.sides[0].name), "' vs '",
                htmlText(siege.sides[1].name), "', ", htmlText(siege.date)});
  recodePageText(siegeLine);
  std::unordered_map<std::string, int> byPath;
  for (int p = 0; p < siege.participantCount(); ++p) {
    const Participant& fighter = siege.participant(p);
    std::filesystem::path path = fighterPagePath(outputs_, fighter.name, fighter.race);
    // Pages are keyed by the UTF-8 form of the mapped path, so nicks such as "." and "/" that map
    // to one file share one Page. That Page is titled by the first of them, and each sharer adds
    // to openBlocks.
    auto [it, inserted] =
        byPath.try_emplace(platform::utf8FromPath(path), static_cast<int>(pages_.size()));
    if (inserted) {
      Page page;
      // Room for a usual block, so that the buffer is not copied as it grows.
      page.pending.reserve(kUsualBlockSize);
      page.title = joinText({"Analiza szczegółowa gracza "_cp1250, htmlText(fighter.name)});
      page.path = std::move(path);
      pages_.push_back(std::move(page));
    }
    StatsText& stats = statsText_[static_cast<size_t>(p)];
    stats.agility = fighter.agility;
    stats.perception = fighter.perception;
    stats.text.assign("(zwina : spost) - (");
    appendIntText(stats.text, fighter.agility);
    stats.text += " : ";
    appendIntText(stats.text, fighter.perception);
    pageOfParticipant_[static_cast<size_t>(p)] = it->second;
    Page& page = pages_[static_cast<size_t>(it->second)];
    ++page.openBlocks;
    line(page, {"<div class='moj_nor'>"});
    line(page, {siegeLine});
    const size_t start = page.pending.size();
    page.pending += "<br><b>Staty gracza: ";
    statsLine(page, start, fighter, ")</b><br><br>");
  }
}

FighterPages::Page* FighterPages::pageOf(int participant) {
  // Out-of-range or unmapped participants give nullptr, and every caller then skips the page.
  if (participant < 0 || participant >= static_cast<int>(pageOfParticipant_.size())) return nullptr;
  const int index = pageOfParticipant_[static_cast<size_t>(participant)];
  return index < 0 ? nullptr : &pages_[static_cast<size_t>(index)];
}

void FighterPages::line(Page& page, std::initializer_list<std::string_view> pieces) {
  const size_t start = page.pending.size();
  for (std::string_view piece : pieces) page.pending += piece;
  endLine(page, start);
}

void FighterPages::endLine(Page& page, size_t start) {
  page.pending += "\r\n";
  // Without a stream, bytes stay in pending until flush makes a chunk. Streaming counts the line's
  // bytes, CR LF included, so pendingBytes_ stays the sum of every page's pending size. Reaching
  // the stream's part size sends all pages at once.
  if (!stream_) return;
  page.unfinished = true;
  pendingBytes_ += page.pending.size() - start;
  if (pendingBytes_ >= stream_->partBytes()) writePending();
}

void FighterPages::statsLine(Page& page, size_t start, const Participant& fighter,
                             std::string_view end) {
  const size_t index = static_cast<size_t>(fighter.participantIndex);
  // The cached text is used only if the index is in range and agility and perception still match;
  // otherwise it is rebuilt. For example, agility 12 and perception 7 give "(zwina : spost) - (12
  // : 7".
  if (fighter.participantIndex >= 0 && index < statsText_.size() &&
      statsText_[index].agility == fighter.agility &&
      statsText_[index].perception == fighter.perception) {
    page.pending += statsText_[index].text;
  } else {
    page.pending += "(zwina : spost) - (";
    appendIntText(page.pending, fighter.agility);
    page.pending += " : ";
    appendIntText(page.pending, fighter.perception);
  }
  page.pending += end;
  endLine(page, start);
}

void FighterPages::writePending() {
  for (Page& page : pages_) {
    if (page.pending.empty()) continue;
    stream_->appendFighterPart(page.path, page.title, page.pending);
    page.pending.clear();
  }
  pendingBytes_ = 0;
}

void FighterPages::appendLogLine(int participant, std::string_view raw) {
  Page* page = pageOf(participant);
  if (!page) return;
  const size_t start = page->pending.size();
  // Recoding starts at start, since the bytes before it are already in the output encoding. The
  // cached line leaves out "<br>" and CR LF, which are added on every call.
  if (haveLastLog_ && raw == lastLogRaw_) {
    page->pending += lastLogLine_;
  } else {
    appendLogEntryHtml(page->pending, raw);
    recodePageTextFrom(page->pending, start);
    lastLogRaw_.assign(raw);
    lastLogLine_.assign(page->pending, start);
    haveLastLog_ = true;
  }
  page->pending += "<br>";
  endLine(*page, start);
}

void FighterPages::appendOpponentStats(const Participant& first, const Participant& second) {
  if (Page* page = pageOf(first.participantIndex)) {
    const size_t start = page->pending.size();
    page->pending += "zaatakowany: ";
    statsLine(*page, start, second, ")<br>");
  }
  if (Page* page = pageOf(second.participantIndex)) {
    const size_t start = page->pending.size();
    page->pending += "atakujący: "_iso;
    statsLine(*page, start, first, ")<br>");
  }
}

void FighterPages::endBlock(const Participant& fighter) {
  Page* page = pageOf(fighter.participantIndex);
  if (!page) return;
  line(*page, {"<br>Statystyka gracza z oblężenia:<br>"_iso});
  line(*page, {"<table><tr><td></td><td>dmg</td><td>zabici</td><td>życie</td>"_iso});
  const size_t start = page->pending.size();
  page->pending += "<tr><td>";
  appendHtmlText(page->pending, fighter.name);
  // Only the row's start with the name is recoded, before the numeric cells are added.
  recodePageTextFrom(page->pending, start);
  for (const int64_t value : {fighter.damage, fighter.kills, fighter.life}) {
    page->pending += "</td><td>";
    appendIntText(page->pending, value);
  }
  page->pending += "</td>";
  endLine(*page, start);
  line(*page, {"</table>"});
  line(*page, {"</div>"});
  // The chunk is finished only when the last participant sharing the page ends its block.
  if (--page->openBlocks <= 0) flush(*page);
}

void FighterPages::flush(Page& page) {
  if (stream_) {
    // Where a chunk would be finished: the bytes since the last one are
    // complete.
    if (!page.unfinished) return;
    // A page whose bytes all went out through writePending is still unfinished, so it still
    // reaches fighterPageDone. Subtracting keeps pendingBytes_ equal to the unsent total.
    pendingBytes_ -= page.pending.size();
    stream_->appendFighterPart(page.path, page.title, page.pending);
    page.pending.clear();
    page.unfinished = false;
    stream_->fighterPageDone(page.path);
    return;
  }
  if (page.pending.empty()) return;
  FighterPageChunk chunk;
  chunk.path = page.path;
  chunk.title = page.title;
  // After the move, clear gives pending a defined empty state for the next block.
  chunk.bytes = std::move(page.pending);
  chunks_.push_back(std::move(chunk));
  page.pending.clear();
}

void FighterPages::flushAll() {
  for (Page& page : pages_) flush(page);
}

std::vector<FighterPageChunk> FighterPages::takeChunks() {
  // Open pages are flushed first so their blocks are included; exchange leaves chunks_ empty for
  // the next siege.
  flushAll();
  return std::exchange(chunks_, {});
}

}  // namespace obleg::analyzer
