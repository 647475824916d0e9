// Console lines kept to be told later: a report read ahead of the run keeps
// its lines until the run reaches it, so the console shows them in report
// order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace obleg::analyzer {

class RecordedConsole : public platform::Console {
 public:
  void line(std::string_view text) override { lines_.emplace_back(text); }
  std::optional<std::string> ask(std::string_view) override { return std::nullopt; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace obleg::analyzer
