// The updater's signature parsers and checks under hostile signature, key and
// file texts; the input's layout and the properties checked beyond the
// sanitizers are those of tests/support/signature_input_check.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/signature_input_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const obleg::signature_input::Stage stage;
  const std::string problem = obleg::signature_input::check(
      stage, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "minisign_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
