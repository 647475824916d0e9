// The launcher's link handling under hostile field texts; the input's layout
// and the properties checked beyond the sanitizers are those of
// tests/support/launcher_links_check.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/launcher_links_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const obleg::launcher_links::Stage stage;
  const std::string problem = obleg::launcher_links::checkInput(
      stage, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "launcher_links_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
