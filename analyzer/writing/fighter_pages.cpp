#include "analyzer/writing/fighter_pages.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "analyzer/base/polish_literal.h"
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

void FighterPages::beginBlocks(const SiegeReport& siege) {
  flushAll();
  pages_.clear();
  pageOfParticipant_.assign(static_cast<size_t>(siege.participantCount()), -1);

  const std::string siegeLine =
      joinText({"<br><br>Oblężenie: '"_cp1250, htmlText(siege.sides[0].name), "' vs '",
                htmlText(siege.sides[1].name), "', ", htmlText(siege.date)});
  std::unordered_map<std::string, int> byPath;
  for (int p = 0; p < siege.participantCount(); ++p) {
    const Participant& fighter = siege.participant(p);
    std::filesystem::path path = fighterPagePath(outputs_, fighter.name, fighter.race);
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
    pageOfParticipant_[static_cast<size_t>(p)] = it->second;
    Page& page = pages_[static_cast<size_t>(it->second)];
    ++page.openBlocks;
    line(page, {"<div class='moj_nor'>"});
    line(page, {siegeLine});
    line(page, {"<br><b>Staty gracza: (zwina : spost) - (", intText(fighter.agility), " : ",
                intText(fighter.perception), ")</b><br><br>"});
  }
}

FighterPages::Page* FighterPages::pageOf(int participant) {
  if (participant < 0 || participant >= static_cast<int>(pageOfParticipant_.size())) return nullptr;
  const int index = pageOfParticipant_[static_cast<size_t>(participant)];
  return index < 0 ? nullptr : &pages_[static_cast<size_t>(index)];
}

void FighterPages::line(Page& page, std::initializer_list<std::string_view> pieces) {
  const size_t before = page.pending.size();
  for (std::string_view piece : pieces) page.pending += piece;
  page.pending += "\r\n";
  if (!stream_) return;
  page.unfinished = true;
  pendingBytes_ += page.pending.size() - before;
  if (pendingBytes_ >= stream_->partBytes()) writePending();
}

void FighterPages::writePending() {
  for (Page& page : pages_) {
    if (page.pending.empty()) continue;
    recodePageText(page.pending);
    stream_->appendFighterPart(page.path, page.title, page.pending);
    page.pending.clear();
  }
  pendingBytes_ = 0;
}

void FighterPages::appendLine(int participant, std::initializer_list<std::string_view> pieces) {
  if (Page* page = pageOf(participant)) line(*page, pieces);
}

void FighterPages::appendOpponentStats(const Participant& first, const Participant& second) {
  if (Page* page = pageOf(first.participantIndex)) {
    line(*page, {"zaatakowany: (zwina : spost) - (", intText(second.agility), " : ",
                 intText(second.perception), ")<br>"});
  }
  if (Page* page = pageOf(second.participantIndex)) {
    line(*page, {"atakujący: (zwina : spost) - ("_cp1250, intText(first.agility), " : ",
                 intText(first.perception), ")<br>"});
  }
}

void FighterPages::endBlock(const Participant& fighter) {
  Page* page = pageOf(fighter.participantIndex);
  if (!page) return;
  line(*page, {"<br>Statystyka gracza z oblężenia:<br>"_cp1250});
  line(*page, {"<table><tr><td></td><td>dmg</td><td>zabici</td><td>życie</td>"_cp1250});
  line(*page, {"<tr><td>", htmlText(fighter.name), "</td><td>", intText(fighter.damage), "</td><td>",
               intText(fighter.kills), "</td><td>", intText(fighter.life), "</td>"});
  line(*page, {"</table>"});
  line(*page, {"</div>"});
  if (--page->openBlocks <= 0) flush(*page);
}

void FighterPages::flush(Page& page) {
  if (stream_) {
    // Where a chunk would be finished: the bytes since the last one are
    // complete.
    if (!page.unfinished) return;
    pendingBytes_ -= page.pending.size();
    recodePageText(page.pending);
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
  chunk.bytes = std::move(page.pending);
  chunks_.push_back(std::move(chunk));
  page.pending.clear();
}

void FighterPages::flushAll() {
  for (Page& page : pages_) flush(page);
}

std::vector<FighterPageChunk> FighterPages::takeChunks() {
  flushAll();
  return std::exchange(chunks_, {});
}

}  // namespace obleg::analyzer
