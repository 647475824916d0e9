// One large siege from its page on disk to every per-siege output: working
// copy, header, cards, registration, combat log, result table, statistics,
// siege page, replay file, fighter pages, summary entry, CSV rows and totals.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "analyzer/run/report_analysis.h"
#include "platform/file_system.h"
#include "tools/report_generator/generator.h"

namespace obleg::analyzer {
namespace {

namespace fs = std::filesystem;

void BM_AnalyzeLargeSiege(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "obleg_bench_siege" / "raporty";
  fs::remove_all(folder.parent_path());
  fs::create_directories(folder);
  generator::SiegeOptions siegeOptions;
  siegeOptions.seed = static_cast<uint64_t>(state.range(0));
  siegeOptions.large = true;
  const std::string page = generator::siegePage(siegeOptions);
  std::ofstream(folder / "1.htm", std::ios::binary) << page;

  const OutputSet outputs = makeOutputSet(folder, "raporty");
  for (const fs::path* f : {&outputs.fighterFolder, &outputs.siegeFolder, &outputs.otherFolder,
                            &outputs.replayFolder}) {
    platform::createFolder(*f);
  }
  RunOptions options;
  options.acceptSieges = true;
  platform::NullConsole console;
  platform::DiskOutputFiles disk;
  for (auto _ : state) {
    state.PauseTiming();
    // A fresh run each time, so the report is never a duplicate and every
    // fighter page starts anew.
    AnalysisRun run;
    initRun(run);
    if (!disk.emptyFolder(outputs.fighterFolder).empty()) state.SkipWithError("gracze");
    CsvTable csv;
    if (!csv.open(disk, outputs)) state.SkipWithError("tabela CSV");
    state.ResumeTiming();
    analyzeReport(run, {options, outputs, console, disk, csv}, "1.htm");
    benchmark::DoNotOptimize(run.siegeCount);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page.size()));
  fs::remove_all(folder.parent_path());
}
BENCHMARK(BM_AnalyzeLargeSiege)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace obleg::analyzer
