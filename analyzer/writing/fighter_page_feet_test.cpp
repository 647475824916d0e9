#include "analyzer/writing/fighter_page_feet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "analyzer/stats/run_totals.h"
#include "analyzer/writing/fighter_page_name.h"
#include "support/failing_output_files.h"
#include "support/temp_folder.h"

namespace obleg::analyzer {
namespace {

TEST(FighterPageFeet, EveryRegistryEntryEndsItsPageOnceAndAPageThatFailsIsNamedOnce) {
  TempFolder scratch;
  const OutputSet outputs = makeOutputSet(scratch.path(), "abc");
  std::filesystem::create_directory(outputs.fighterFolder);
  AnalysisRun run;
  initRun(run);
  run.playerTotals[static_cast<size_t>(findOrAddPlayer(run, "Ala", 0, "K"))].damage = 300;
  // One nick with two races shares a page; a nick with "/" is mapped to a plain name.
  run.playerTotals[static_cast<size_t>(findOrAddPlayer(run, "Twin", 0, "K"))].damage = 2;
  run.playerTotals[static_cast<size_t>(findOrAddPlayer(run, "Twin", 4, "K"))].damage = 1;
  run.playerTotals[static_cast<size_t>(findOrAddPlayer(run, "x/y", 3, "K"))].damage = 5;
  // A player whose race matched nothing is left out of the players' table, not here.
  findOrAddPlayer(run, "Nobody", -1, "K");
  std::ofstream(fighterPagePath(outputs, "Ala"), std::ios::binary) << "blok\r\n";
  finishRun(run);

  platform::DiskOutputFiles files;
  EXPECT_TRUE(writeFighterPageFeet(run, outputs, files).empty());

  const std::string foot = "</body>\r\n</html>\r\n";
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "Ala")), "blok\r\n" + foot);
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "Twin")), foot + foot);
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "x/y")), foot);
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "Nobody")), foot);
  // The mobs seeded into every registry get theirs too.
  for (const std::string_view mob : mobNames()) {
    EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, mob)), foot) << mob;
  }
  size_t pages = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(outputs.fighterFolder)) {
    ++pages;
  }
  EXPECT_EQ(pages, mobNames().size() + 4);

  // Pages that cannot take their foot are named once each, however many
  // entries they serve, in ranking order; the other pages get theirs.
  FailingOutputFiles failing({fighterPagePath(outputs, "Twin"), fighterPagePath(outputs, "x/y")});
  EXPECT_EQ(writeFighterPageFeet(run, outputs, failing),
            (std::vector<std::filesystem::path>{fighterPagePath(outputs, "x/y"),
                                                 fighterPagePath(outputs, "Twin")}));
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "Ala")), "blok\r\n" + foot + foot);
  EXPECT_EQ(TempFolder::read(fighterPagePath(outputs, "Twin")), foot + foot);
}

}  // namespace
}  // namespace obleg::analyzer
