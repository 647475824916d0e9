// Writing one large siege: 46 against 46 fighters and a few thousand log
// events, through every per-siege writer (fighter pages, replay file, siege
// page with its tables, outcome and summary entry).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analyzer/stats/outcome.h"
#include "analyzer/stats/siege_statistics.h"
#include "analyzer/writing/siege_writer.h"
#include "analyzer/writing/summary_entry.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

// Fighters per side. Also the offset from an actor to its target in writeSiege.
constexpr int kPerSide = 46;

void buildSiege(AnalysisRun& run) {
  // Clears the previous iteration's siege so every iteration writes the same 92 fighters from
  // fresh counters.
  resetSiege(run);
  SiegeReport& siege = run.siege;
  siege.fileName = siege.fileSystemName = "1.htm";
  siege.sides[0].name = "Atakujacy";
  siege.sides[1].name = "Obroncy";
  siege.date = "2026-11-03 21:15";
  for (int side = 0; side < 2; ++side) {
    for (int i = 0; i < kPerSide; ++i) {
      Participant f;
      f.name = "gracz_" + std::to_string(side) + "_" + std::to_string(i);
      f.raceText = "SSAK";
      f.race = 0;
      f.sex = "K";
      f.level = 20 + i;
      f.agility = 40 + i;
      f.perception = 30 + i;
      f.cardLife = f.life = 1000 + 10 * i;
      addFighter(siege, side, f);
    }
  }
}

void writeSiege(AnalysisRun& run, const OutputSet& outputs, const std::vector<std::string>& texts,
                int events) {
  SiegeReport& siege = run.siege;
  SiegeWriter writer(outputs, siege);
  writer.begin();
  const int count = siege.participantCount();
  for (int e = 0; e < events; ++e) {
    const int actor = e % count;
    // Each actor hits the fighter in the same position on the other side. With 92 fighters, actor
    // 50 targets (50 + 46) % 92 = 4, and actor 4 targets 50.
    const int target = (actor + kPerSide) % count;
    const std::string& text = texts[static_cast<size_t>(e) % texts.size()];
    // Events 45, 91, 137 and so on write a round summary numbered e / 46 (0, 1, 2, …) before the
    // event itself.
    if (e % 46 == 45) writer.roundSummary(e / 46, siege.sides[0], siege.sides[1]);
    writer.fighterLogLine(actor, text);
    writer.fighterLogLine(target, text);
    writer.opponentStats(siege.participant(actor), siege.participant(target));
    writer.replayEvent(ReplayEvent{e / 46, actor < kPerSide ? 0 : 1, ReplayEventType::kHit, actor,
                                   target, "Miecz", 100});
    // The actor's and the target's counters are raised so that computeSiegeStatistics has attacks,
    // hits and hits taken to work on.
    Participant& f = siege.participant(actor);
    ++f.attacks;
    ++f.hits;
    ++f.attacksNotDodged;
    f.weapon = "Miecz";
    ++siege.participant(target).hitsTaken;
  }
  writer.closeLogTable();
  computeSiegeStatistics(siege);
  writer.writeStatistics();
  writer.finish();
  platform::DiskOutputFiles disk;
  // DoNotOptimize keeps the failure list alive so the write is not optimized away.
  benchmark::DoNotOptimize(writeSiegeFiles(writer.takeFiles(), disk));
  decideOutcome(siege);
  benchmark::DoNotOptimize(writeSiegeEntry(disk, siege, outputs));
}

void BM_WriteLargeSiege(benchmark::State& state) {
  const int events = static_cast<int>(state.range(0));
  const fs::path root = fs::temp_directory_path() / "obleg_siege_bench";
  fs::remove_all(root);
  const OutputSet outputs = makeOutputSet(root / "b", "b");
  fs::create_directories(outputs.siegeFolder);
  fs::create_directories(outputs.replayFolder);
  // The summary page exists, empty, before any iteration's writeSiegeEntry.
  std::ofstream(outputs.summaryPage).flush();
  std::vector<std::string> texts;
  for (int i = 0; i < 16; ++i) {
    texts.push_back("<b>gracz_0_" + std::to_string(i) + "</b> atakuje <b>Miecz</b>, <b>gracz_1_" +
                    std::to_string(i) + "</b> zostaje trafiony za <b>" + std::to_string(100 + i) +
                    "</b> obrazen");
  }
  AnalysisRun run;
  initRun(run);
  for (auto _ : state) {
    // Emptying the fighter folder and rebuilding the siege are not timed. The emptying makes every
    // iteration create its fighter pages again instead of appending to the last iteration's pages.
    state.PauseTiming();
    fs::remove_all(outputs.fighterFolder);
    fs::create_directories(outputs.fighterFolder);
    buildSiege(run);
    state.ResumeTiming();
    writeSiege(run, outputs, texts, events);
  }
  // One item per log event, so the rate reads as events per second.
  state.SetItemsProcessed(state.iterations() * events);
  fs::remove_all(root);
}
BENCHMARK(BM_WriteLargeSiege)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace obleg::analyzer
