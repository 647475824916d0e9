// What an analysis needs from the outside world, as interfaces: the window
// and the tests provide their own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/program_commands.h"

namespace obleg::launcher {

class ProgramStarter {
 public:
  using OutputSink = std::function<void(std::string_view text)>;
  virtual ~ProgramStarter() = default;
  // Starts the program, hands on its output as it comes and waits for its
  // end; the exit code, or nullopt when it could not be started. A starter
  // may end the program early when the user asks to stop.
  virtual std::optional<int> runAndWait(const Command& command, const OutputSink& output) = 0;
  // Starts the program and lets it run on by itself; false when it could not start.
  virtual bool startDetached(const Command& command) = 0;
  // Opens a document with the program the system chose for its kind (the
  // summary page in the browser); false when none could be started.
  virtual bool openDocument(const std::string& document) {
    (void)document;
    return false;
  }
};

// Where an analysis tells the user how it goes.
class AnalysisListener {
 public:
  virtual ~AnalysisListener() = default;
  // One line of progress (which page is being fetched, where the summary is).
  virtual void status(const std::string& line) = 0;
  // Output of the analyzer, in pieces as it arrives.
  virtual void analyzerOutput(std::string_view text) = 0;
  // A message box the user has to acknowledge.
  virtual void message(const std::string& title, const std::string& text) = 0;
  // True once the user asked to stop (closed the window, "Przerwij"): no
  // further link is fetched and the analyzer is not started.
  virtual bool stopRequested() { return false; }
};

}  // namespace obleg::launcher
