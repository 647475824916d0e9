// Inputs of the launcher's link fuzz target replayed through the same checks
// in this build: pages only as new "N.htm" files in the target folder, and
// every argument of the programs started reaching a real child unchanged.
#include <gtest/gtest.h>

#include "tests/support/fuzz_inputs.h"
#include "tests/support/launcher_links_check.h"

namespace obleg::launcher {
namespace {

TEST(LauncherLinkInputs, SeedsKeepPagesInTheTargetAndArgumentsWhole) {
  const launcher_links::Stage stage;
  const auto inputs = fuzzInputs("launcher_links");
  ASSERT_FALSE(inputs.empty());
  for (const auto& [name, input] : inputs)
    EXPECT_EQ(launcher_links::checkInput(stage, input), "") << name;
}

}  // namespace
}  // namespace obleg::launcher
