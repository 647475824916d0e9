#include "analyzer/writing/replay_writer.h"

#include <string>

#include "analyzer/reading/text_functions.h"
#include "platform/file_system.h"
#include "replay/replay_format.h"

namespace obleg {

std::filesystem::path replayPath(const OutputSet& outputs, const SiegeReport& siege) {
  const std::string fileName = utf8FromPath(pathFromUtf8(siege.fileSystemName).filename());
  return outputs.replayFolder / pathFromUtf8(std::string(beforeDot(fileName)) + ".zrd");
}

bool ReplayWriter::open(const OutputSet& outputs, const SiegeReport& siege) {
  path_ = replayPath(outputs, siege);
  if (!file_.open(path_, OutputFile::Mode::kCreate)) return false;
  for (int p = 0; p < siege.participantCount(); ++p) {
    const ParticipantRef& ref = siege.participants[static_cast<size_t>(p)];
    const Fighter& fighter = siege.participant(p);
    ReplayFighterFields fields;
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
    file_.writeLine(replayFighterLine(fields));
  }
  return true;
}

void ReplayWriter::appendEvent(const ReplayEvent& event) {
  file_.writeLine(replayEventLine(event.round, event.side, static_cast<int>(event.type),
                                  event.actor, event.target, event.text, event.amount));
}

void ReplayWriter::appendHeal(const ReplayHeal& heal) {
  file_.writeLine(replayHealLine(heal.round, heal.side, heal.healer, heal.name, heal.amount));
}

bool ReplayWriter::close() { return file_.close(); }

}  // namespace obleg
