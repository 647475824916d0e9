// One report page through the whole analyzer, in a fresh folder per input; the
// input's layout and the properties checked beyond the sanitizers are those of
// tests/support/page_run_check.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/page_run_check.h"
#include "tests/support/process_scratch.h"

namespace {

namespace fs = std::filesystem;

struct Stage {
  obleg::ProcessScratch scratch{"report_page_fuzz"};  // emptied before every input
  const fs::path& folder = scratch.path();
  std::string soundReport;

  Stage() {
    soundReport = obleg::page_run::readBytes(fs::path(OBLEG_SOURCE_DIR) /
                                             "tests/fixtures/reports_small/1.htm");
    if (soundReport.empty()) {
      std::fprintf(stderr, "report_page_fuzz: sound report missing below %s\n", OBLEG_SOURCE_DIR);
      std::abort();
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Stage stage;
  if (size == 0) return 0;
  const obleg::page_run::Input input = obleg::page_run::decodeInput(
      std::string_view(reinterpret_cast<const char*>(data), size), stage.soundReport);
  std::error_code error;
  fs::remove_all(stage.folder, error);
  const std::string problem = obleg::page_run::runAndCheck(stage.folder, input);
  if (!problem.empty()) {
    std::fprintf(stderr, "report_page_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
