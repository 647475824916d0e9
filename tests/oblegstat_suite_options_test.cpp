// The suite's own arguments (--help, --version) on the oblegstat program: they
// are answered before anything of a run happens.
#include <gtest/gtest.h>

#include "platform/suite_version.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

namespace obleg {
namespace {

namespace fs = std::filesystem;

const fs::path kProgram = fs::path(OBLEG_BIN_DIR) / "oblegstat";

TEST(OblegstatSuiteOptions, AnsweredInsteadOfARun) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string outputStart;
  };
  const Case cases[] = {
      {{"--version"}, 0, std::string("oblegstat ") + platform::kSuiteVersion + "\n"},
      {{"t1", "nc", "o2", "raporty", "--help"}, 0, "Użycie: oblegstat "},
      {{"--wersja", "raporty"}, 2, "oblegstat: nieznana opcja '--wersja'\n"},
  };
  for (const Case& c : cases) {
    TempFolder root;
    root.write("raporty/1.htm", "<html></html>");
    const ProgramResult result = runProgram(kProgram, c.args, root.path(), root.path());
    const std::string where = testing::PrintToString(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << where;
    EXPECT_EQ(result.output.rfind(c.outputStart, 0), 0u) << where << "\n" << result.output;
    // No run: no echo of the arguments and nothing written beside the reports.
    EXPECT_EQ(result.output.find("arg 1 = "), std::string::npos) << where;
    EXPECT_FALSE(fs::exists(root.path() / "raporty" / "raport_raporty.html")) << where;
  }
}

}  // namespace
}  // namespace obleg
