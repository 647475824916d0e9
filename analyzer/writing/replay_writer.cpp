/*
 * Builds one siege's replay text a line at a time. begin resets the writer and writes one fighter
 * line per participant; appendEvent and appendHeal then add one line each. Every line goes through
 * addLine, which checks it against the byte and line bounds for the whole file. After the first
 * line that does not fit, that line and all later ones are dropped. With a stream, writePart sends
 * text_ to the replay file and, as JavaScript bytes, to the replay page once it reaches a part's
 * size; without one, text_ keeps the whole file for page() and take().
 */
#include "analyzer/writing/replay_writer.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "analyzer/base/report_text.h"
#include "analyzer/base/text_functions.h"
#include "analyzer/writing/replay_page.h"
#include "analyzer/writing/text_join.h"
#include "platform/file_system.h"
#include "replay/replay_format.h"

namespace obleg::analyzer {

// Only the file name of fileSystemName is used, with any folders dropped; for example "12.htm"
// becomes "12.zrd" in the replay folder.
std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege) {
  const std::string fileName =
      platform::utf8FromPath(platform::pathFromUtf8(siege.fileSystemName).filename());
  return outputs.replayFolder / platform::pathFromUtf8(std::string(beforeDot(fileName)) + ".zrd");
}

namespace {

// Held text as a replay line's text: ISO-8859-2, and "?" for a NUL byte, which
// makes the player take the file for no replay at all (a report's text can
// hold one).
std::string_view replayText(std::string_view held, std::string& storage) {
  std::string_view text = heldTextAsIso(held, storage);
  // With no NUL the view may point into held or into storage, so the caller must keep storage
  // alive while it uses the result.
  if (text.find('\0') == std::string_view::npos) return text;
  // When the view does not point at storage's buffer, it is copied there first, because the
  // replacement must edit a writable copy and not the caller's held text.
  if (text.data() != storage.data()) storage.assign(text);
  std::replace(storage.begin(), storage.end(), '\0', '?');
  return storage;
}

}  // namespace

template <class Fill>
void ReplayWriter::addLine(Fill fill) {
  // Once cut, even a short later line is refused, so the file stays a prefix of the whole file in
  // log order.
  if (cut_) return;
  const size_t start = text_.size();
  fill(text_);
  text_ += "\r\n";
  const size_t bytes = text_.size() - start;
  // fileBytes_ still counts the parts that writePart has already flushed and cleared from text_.
  // For example, with a 300-byte bound, 290 bytes so far and a 15-byte line (CR LF included), 305
  // > 300, so the line is cut.
  if (fileBytes_ + bytes > bounds_.bytes || fileLines_ + 1 > bounds_.lines) {
    // The partly appended line is removed, so text_ always ends after a whole line.
    text_.resize(start);
    cut_ = true;
    return;
  }
  fileBytes_ += bytes;
  ++fileLines_;
}

void ReplayWriter::begin(const OutputSet& outputs, const SiegeReport& siege,
                         SiegeFileStream* stream) {
  stream_ = stream;
  pageStarted_ = false;
  path_ = replayPath(outputs, siege);
  pagePath_ = replayPagePath(path_);
  side0_ = siege.sides[0].name;
  side1_ = siege.sides[1].name;
  // The page lies in graficzne_NAME beside the summary page and oblegi_NAME.
  const std::string fileName =
      platform::utf8FromPath(platform::pathFromUtf8(siege.fileSystemName).filename());
  // Both links climb one folder from the page's own folder; for "12.htm" the siege link becomes
  // "../<siege folder name>/12.html".
  links_.summaryPage =
      hrefOfSegments({"..", platform::utf8FromPath(outputs.summaryPage.filename())});
  const std::string siegePageName = std::string(beforeDot(fileName)) + ".html";
  links_.siegePage =
      hrefOfSegments({"..", platform::utf8FromPath(outputs.siegeFolder.filename()), siegePageName});
  text_.clear();
  rounds_.clear();
  fileBytes_ = 0;
  fileLines_ = 0;
  cut_ = false;
  // Fighter lines also go through addLine, so they count toward both bounds.
  for (int p = 0; p < siege.participantCount(); ++p) {
    const ParticipantRef& ref = siege.participants[static_cast<size_t>(p)];
    const Participant& fighter = siege.participant(p);
    replay::ReplayFighterFields fields;
    fields.side = ref.side;
    fields.position = ref.index;
    // Replay files hold single-byte text: held references are decoded.
    std::string nick, clan, sex;
    fields.nick = replayText(fighter.name, nick);
    fields.clan = replayText(siege.sides[ref.side].name, clan);
    fields.race = fighter.race;
    fields.level = fighter.level;
    fields.sex = replayText(fighter.sex, sex);
    fields.life = fighter.cardLife;
    fields.agility = fighter.agility;
    fields.perception = fighter.perception;
    addLine([&](std::string& text) { text += replay::replayFighterLine(fields); });
  }
  // Called after every line, so a streamed part always ends on a line boundary.
  writePart(false);
}

void ReplayWriter::appendEvent(const ReplayEvent& event) {
  std::string storage;
  const std::string_view text = replayText(event.text, storage);
  addLine([&](std::string& out) {
    replay::appendReplayEventLine(out, event.round, event.side, static_cast<int>(event.type),
                                  event.actor, event.target, text, event.amount);
  });
  writePart(false);
}

// Without a stream this is the whole file so far; call it before take(), which moves text_ out.
std::string ReplayWriter::page() const {
  return replayPage(side0_, side1_, text_, links_, rounds_);
}

void ReplayWriter::appendHeal(const ReplayHeal& heal) {
  std::string storage;
  const std::string_view name = replayText(heal.name, storage);
  addLine([&](std::string& out) {
    replay::appendReplayHealLine(out, heal.round, heal.side, heal.healer, name, heal.amount);
  });
  writePart(false);
}

// Parts end only after whole lines, so no CR LF pair is split between two
// parts of the page's literal.
void ReplayWriter::writePart(bool last) {
  // A non-final call flushes only once text_ has reached partBytes; without a stream nothing is
  // written.
  if (!stream_ || (!last && text_.size() < stream_->partBytes())) return;
  pagePart_.clear();
  // The page's start goes out once, ahead of the first part's bytes.
  if (!pageStarted_) {
    pagePart_ = replayPageStart(side0_, side1_, links_, text_.size());
    pageStarted_ = true;
  }
  appendJavaScriptBytes(pagePart_, text_);
  // Rounds are written only with the last part, so rounds added at any time before finishStream
  // reach the page.
  if (last) appendReplayPageEnd(pagePart_, rounds_);
  stream_->writePart(SiegeFileStream::OwnFile::kReplay, path_, text_);
  stream_->writePart(SiegeFileStream::OwnFile::kReplayPage, pagePath_, pagePart_);
  // Only text_ is cleared; fileBytes_ and fileLines_ keep counting the whole file.
  text_.clear();
}

void ReplayWriter::finishStream() {
  // `last` forces a write even below partBytes and is the only path that writes the page's end, so
  // a streamed page is incomplete without this call.
  writePart(true);
  pagePart_ = std::string();
}

}  // namespace obleg::analyzer
