// Recording a clan archive's worth of sieges: 10,000 sieges of 30
// participants (300,000 lines) into a new chronicle, and the same war
// recorded again over it. Reports the database's bytes per siege.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "chronicle/store/chronicle_store.h"
#include "support/chronicle_wars.h"
#include "support/temp_folder.h"

namespace obleg::chronicle {
namespace {

WarRecord archiveWar(int sieges) {
  std::vector<std::string> identities;
  for (int i = 0; i < sieges; ++i) identities.push_back("siege" + std::to_string(i));
  return testWar("wojna", identities, 15);
}

void BM_RecordWarIntoNewChronicle(benchmark::State& state) {
  const WarRecord war = archiveWar(static_cast<int>(state.range(0)));
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "kronika.sqlite";
    state.ResumeTiming();
    ChronicleStore::open(file).recordWar(war);
    state.PauseTiming();
    bytes = static_cast<double>(std::filesystem::file_size(file));
    state.ResumeTiming();
  }
  state.counters["bytes_per_siege"] = bytes / static_cast<double>(state.range(0));
}
BENCHMARK(BM_RecordWarIntoNewChronicle)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_RecordWarAgain(benchmark::State& state) {
  const WarRecord war = archiveWar(static_cast<int>(state.range(0)));
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "kronika.sqlite";
  ChronicleStore::open(file).recordWar(war);
  for (auto _ : state) ChronicleStore::open(file).recordWar(war);
}
BENCHMARK(BM_RecordWarAgain)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace obleg::chronicle
