// One replay file through the player's model, played, sought, walked round by
// round and drawn; the properties checked beyond the sanitizers are those of
// tests/support/replay_play_check.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "replay/glyphs_8x8.h"
#include "tests/support/replay_play_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static obleg::platform::Canvas canvas(obleg::replay::kScreenWidth, obleg::replay::kScreenHeight,
                                        obleg::replay::glyphs8x8());
  if (!canvas.valid()) {
    std::fprintf(stderr, "replay_file_fuzz: no canvas\n");
    std::abort();
  }
  const std::string problem = obleg::replay_play::playAndCheck(
      std::string_view(reinterpret_cast<const char*>(data), size), canvas);
  if (!problem.empty()) {
    std::fprintf(stderr, "replay_file_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
