// The inputs kept for a fuzz target (its seeds and the inputs that once found
// a fault), for the unit tests that replay them through the target's checks.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace obleg {

// File name and bytes of every input of fuzz/corpus/TARGET, in name order.
inline std::vector<std::pair<std::string, std::string>> fuzzInputs(const std::string& target) {
  std::vector<std::pair<std::string, std::string>> inputs;
  const std::filesystem::path folder = std::filesystem::path(OBLEG_SOURCE_DIR) / "fuzz/corpus" /
                                       target;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    inputs.emplace_back(entry.path().filename().string(),
                        std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace obleg
