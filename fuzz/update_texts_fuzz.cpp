// The texts the updater reads (settings file, version note, change list) and
// its install decision under hostile input; the input's layout and the
// properties checked beyond the sanitizers are those of
// tests/support/update_texts_check.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tests/support/update_texts_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const obleg::update_texts::Stage stage;
  const std::string problem = obleg::update_texts::checkInput(
      stage, std::string_view(reinterpret_cast<const char*>(data), size));
  if (!problem.empty()) {
    std::fprintf(stderr, "update_texts_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
