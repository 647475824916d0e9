// Reading speed of one large report: header, stat cards, combat log and
// result table over the in-memory working copy, with a sink that writes nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "analyzer/reading/combat_log.h"
#include "analyzer/base/encoding.h"
#include "analyzer/reading/fighter_cards.h"
#include "analyzer/reading/header.h"
#include "tools/report_generator/generator.h"

namespace obleg::analyzer {
namespace {

// Receives every combat-log callback and keeps nothing; DoNotOptimize marks the text and events as
// used so the parsing that makes them still has to run.
class NullSink : public CombatLogSink {
 public:
  void roundSummary(int64_t, const SiegeSide&, const SiegeSide&) override {}
  void fighterLogLine(int, std::string_view text) override { benchmark::DoNotOptimize(text); }
  void opponentStats(const Participant&, const Participant&) override {}
  void replayEvent(const ReplayEvent& event) override { benchmark::DoNotOptimize(event); }
  void replayHeal(const ReplayHeal& heal) override { benchmark::DoNotOptimize(heal); }
};

// Arg(1) and Arg(3) give two seeds for the generator, so two large reports are timed.
void BM_ParseLargeReport(benchmark::State& state) {
  generator::SiegeOptions options;
  options.seed = static_cast<uint64_t>(state.range(0));
  options.large = true;
  // Generation and conversion to the ISO encoding happen once, outside the timed loop, so only
  // reading is measured.
  const std::string text = utf8PolishToIso(generator::siegePage(options));
  platform::NullConsole console;
  NullSink sink;
  AnalysisRun run;
  initRun(run);
  for (auto _ : state) {
    // Each pass calls resetSiege first and gets a fresh reader at position 0 of the same text.
    resetSiege(run);
    LineReader reader(text);
    // The calls follow the report's layout because they share the reader's position;
    // parseCombatLog's result feeds parseResultTable.
    readHeader(reader, run.siege, console);
    readClanNames(reader, run.siege);
    readFighterLists(reader, run.siege);
    parseResultTable(parseCombatLog(reader, run.siege, run.logCarry, sink), run.siege);
    benchmark::DoNotOptimize(run.siege.sides[0].damage);
  }
  // Bytes processed are the pass count times the report size, so throughput is reported per byte.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  // Reports the size of the generated report beside the timings.
  state.counters["report_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseLargeReport)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace obleg::analyzer
