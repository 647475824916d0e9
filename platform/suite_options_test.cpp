/*
 * Checks answerSuiteOptions against a table of argument lists. Each case records the exit code and
 * both streams, which shows that only the first "--" argument is answered and that anything else
 * is left to the program.
 */
#include "platform/suite_options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/suite_version.h"

namespace obleg::platform {
namespace {

struct Answer {
  std::optional<int> code;
  std::string out;
  std::string err;
};

// Runs answerSuiteOptions with fixed program info and returns the code with everything written to
// out and err.
Answer answer(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const auto code = answerSuiteOptions(args, {"oblegstat", "Pomoc.\n"}, out, err);
  return {code, out.str(), err.str()};
}

TEST(SuiteOptions, AnswersTheFirstDoubleDashArgumentOnly) {
  const std::string version = std::string("oblegstat ") + kSuiteVersion + "\n";
  struct Case {
    std::vector<std::string> args;
    std::optional<int> code;
    std::string out;
    std::string err;
  };
  // Order decides: "--version" before "--help" prints the version. An unknown "--pomoc" fails even
  // though "--help" follows it, and a bare "--" counts as unknown.
  const Case cases[] = {
      {{"t1", "nc", "/raporty"}, std::nullopt, "", ""},
      {{}, std::nullopt, "", ""},
      {{"-h", "-", "\"--help\""}, std::nullopt, "", ""},  // not ours: the program's own
      {{"t1", "--help"}, 0, "Pomoc.\n", ""},
      {{"--version", "--help"}, 0, version, ""},
      {{"--help", "--version"}, 0, "Pomoc.\n", ""},
      {{"--pomoc", "--help"}, 2, "",
       "oblegstat: nieznana opcja '--pomoc'\nPomoc: oblegstat --help\n"},
      {{"--"}, 2, "", "oblegstat: nieznana opcja '--'\nPomoc: oblegstat --help\n"},
  };
  for (const Case& c : cases) {
    const Answer got = answer(c.args);
    EXPECT_EQ(got.code, c.code) << testing::PrintToString(c.args);
    EXPECT_EQ(got.out, c.out) << testing::PrintToString(c.args);
    EXPECT_EQ(got.err, c.err) << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace obleg::platform
