// Inputs of the updater's fuzz targets replayed through the same checks in
// this build: only real signatures by the test key verify, and the version
// note, the change list and the install follow what is signed.
#include <gtest/gtest.h>

#include "tests/support/fuzz_inputs.h"
#include "tests/support/signature_input_check.h"
#include "tests/support/update_texts_check.h"

namespace obleg::updater {
namespace {

TEST(UpdaterFuzzInputs, SignatureSeedsVerifyOnlyWhenRealSignatures) {
  const signature_input::Stage stage;
  const auto inputs = fuzzInputs("minisign");
  ASSERT_FALSE(inputs.empty());
  for (const auto& [name, input] : inputs)
    EXPECT_EQ(signature_input::check(stage, input), "") << name;
}

TEST(UpdaterFuzzInputs, TextSeedsFollowWhatIsSigned) {
  const update_texts::Stage stage;
  const auto inputs = fuzzInputs("update_texts");
  ASSERT_FALSE(inputs.empty());
  for (const auto& [name, input] : inputs)
    EXPECT_EQ(update_texts::checkInput(stage, input), "") << name;
}

}  // namespace
}  // namespace obleg::updater
