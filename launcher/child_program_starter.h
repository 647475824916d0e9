// Starts the suite's programs for real, through the platform's process start.
// While it waits for a program, it calls the idle step given to it (the
// window's event loop), so the caller stays responsive.
#pragma once

#include <functional>

#include "launcher/analysis_services.h"

namespace obleg::launcher {

class ChildProgramStarter : public ProgramStarter {
 public:
  // `idle` is called between looks at the running program; it should wait a
  // little (a window's event loop with a short time-out).
  // `stop`, when given, is asked after each idle step: once it is true the
  // waited-for program is ended and its exit code returned.
  explicit ChildProgramStarter(std::function<void()> idle, std::function<bool()> stop = {})
      : idle_(std::move(idle)), stop_(std::move(stop)) {}

  std::optional<int> runAndWait(const Command& command, const OutputSink& output) override;
  bool startDetached(const Command& command) override;
  bool openDocument(const std::string& document) override;

 private:
  std::function<void()> idle_;
  std::function<bool()> stop_;
};

}  // namespace obleg::launcher
