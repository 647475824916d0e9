/*
 * Checks version parsing against a table of texts. Each case gives the text leadingNumber should
 * cut out and the value readVersion should make of it. The cases cover signs, bare fractions, a
 * dangling exponent, underflow and text with no leading number. Further tests compare versions as
 * floats, turn an installed 0 into 1 and end firstLine at either line end.
 */
#include "updater/version_number.h"

#include <gtest/gtest.h>

#include <string>

namespace obleg::updater {
namespace {

struct NumberCase {
  std::string text;
  std::string number;
  float value;
};

TEST(VersionNumber, ReadsTheNumberAtTheStartOfTheText) {
  const NumberCase cases[] = {
      {"0.25", "0.25", 0.25f},
      {"  0.3 nowa wersja", "0.3", 0.3f},
      {"0.25\r", "0.25", 0.25f},
      {"1", "1", 1.0f},
      {".5", ".5", 0.5f},
      {"2.", "2.", 2.0f},
      {"-0.5", "-0.5", -0.5f},
      {"+1.5", "+1.5", 1.5f},
      {"1e1x", "1e1", 10.0f},
      {"1e", "1", 1.0f},
      {"1e-99", "1e-99", 0.0f},
      {"0x10", "0", 0.0f},
      {"", "", 0.0f},
      {"wersja 0.25", "", 0.0f},
      {".", "", 0.0f},
      {"-", "", 0.0f},
      {"inf", "", 0.0f},
  };
  // Streaming c.text names the failing case in the test output.
  for (const NumberCase& c : cases) {
    EXPECT_EQ(leadingNumber(c.text), c.number) << c.text;
    EXPECT_EQ(readVersion(c.text), c.value) << c.text;
  }
}

TEST(VersionNumber, ComparesAsSinglePrecisionNumbersNotAsText) {
  EXPECT_LT(readVersion("0.24"), readVersion("0.3"));
  EXPECT_EQ(readVersion("0.240"), readVersion("0.24"));
  // "0.10e1" reads as 1.0, so it is newer than 0.9 even though it sorts lower as text.
  EXPECT_LT(readVersion("0.9"), readVersion("0.10e1"));
  // The launcher's "0.24" and a note's "0.24" meet in the same float.
  EXPECT_FALSE(currentVersion("0.24") < readVersion("0.24"));
}

TEST(VersionNumber, AnInstalledVersionOfZeroCountsAsOne) {
  EXPECT_EQ(currentVersion(""), 1.0f);
  EXPECT_EQ(currentVersion("abc"), 1.0f);
  EXPECT_EQ(currentVersion("0"), 1.0f);
  EXPECT_EQ(currentVersion("0.0"), 1.0f);
  EXPECT_EQ(currentVersion("0.24"), 0.24f);
  // A negative version is not zero, so it passes through unchanged.
  EXPECT_EQ(currentVersion("-1"), -1.0f);
}

TEST(VersionNumber, FirstLineEndsAtEitherLineEnd) {
  EXPECT_EQ(firstLine("0.25\r\nreszta"), "0.25");
  EXPECT_EQ(firstLine("0.25\nreszta"), "0.25");
  EXPECT_EQ(firstLine("0.25"), "0.25");
  // A text that starts with a line end has an empty first line.
  EXPECT_EQ(firstLine("\n0.25"), "");
}

}  // namespace
}  // namespace obleg::updater
