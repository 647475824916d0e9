#include "analyzer/writing/replay_writer.h"

#include <string>

#include "analyzer/base/text_functions.h"
#include "analyzer/writing/replay_page.h"
#include "analyzer/writing/text_join.h"
#include "platform/file_system.h"
#include "replay/replay_format.h"

namespace obleg::analyzer {

std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege) {
  const std::string fileName =
      platform::utf8FromPath(platform::pathFromUtf8(siege.fileSystemName).filename());
  return outputs.replayFolder / platform::pathFromUtf8(std::string(beforeDot(fileName)) + ".zrd");
}

void ReplayWriter::begin(const OutputSet& outputs, const SiegeReport& siege) {
  path_ = replayPath(outputs, siege);
  pagePath_ = replayPagePath(path_);
  side0_ = siege.sides[0].name;
  side1_ = siege.sides[1].name;
  // The page lies in graficzne_NAME beside the summary page and oblegi_NAME.
  const std::string fileName =
      platform::utf8FromPath(platform::pathFromUtf8(siege.fileSystemName).filename());
  links_.summaryPage =
      hrefOfSegments({"..", platform::utf8FromPath(outputs.summaryPage.filename())});
  const std::string siegePageName = std::string(beforeDot(fileName)) + ".html";
  links_.siegePage =
      hrefOfSegments({"..", platform::utf8FromPath(outputs.siegeFolder.filename()), siegePageName});
  text_.clear();
  for (int p = 0; p < siege.participantCount(); ++p) {
    const ParticipantRef& ref = siege.participants[static_cast<size_t>(p)];
    const Fighter& fighter = siege.participant(p);
    replay::ReplayFighterFields fields;
    fields.side = ref.side;
    fields.position = ref.index;
    fields.nick = fighter.name;
    fields.clan = siege.sides[ref.side].name;
    fields.race = fighter.race;
    fields.level = fighter.level;
    fields.sex = fighter.sex;
    fields.life = fighter.life;
    fields.agility = fighter.agility;
    fields.perception = fighter.perception;
    appendLine(text_, replay::replayFighterLine(fields));
  }
}

void ReplayWriter::appendEvent(const ReplayEvent& event) {
  appendLine(text_, replay::replayEventLine(event.round, event.side, static_cast<int>(event.type),
                                    event.actor, event.target, event.text, event.amount));
}

std::string ReplayWriter::page() const { return replayPage(side0_, side1_, text_, links_); }

void ReplayWriter::appendHeal(const ReplayHeal& heal) {
  appendLine(text_,
             replay::replayHealLine(heal.round, heal.side, heal.healer, heal.name, heal.amount));
}

}  // namespace obleg::analyzer
