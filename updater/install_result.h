// The outcome the install script leaves behind: ASCII lines "key=value"
// ("wersja=0.25", "wynik=0" when every program was replaced, "plik=NAME" for
// the one that could not be, "przywrocono=tak|nie" whether the programs
// replaced before it were put back). The script writes it because it may end
// after the updater: the updater's next start tells the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace obleg::updater {

struct InstallResult {
  std::string version;        // the release the script installed
  bool installed = false;     // every program was replaced
  std::string failedProgram;  // the program that could not be replaced; may be empty
  // After a failure: whether the programs replaced before it were put back;
  // unknown when the script does not say (it puts nothing back).
  enum class Restored { unknown, yes, no } restored = Restored::unknown;
};

// nullopt when the text has no "wynik=" line with a number.
std::optional<InstallResult> parseInstallResult(std::string_view text);

// What the user is told, in Polish.
std::string describe(const InstallResult& result);

// For a result file that is there but cannot be read.
std::string unreadableResultMessage();

}  // namespace obleg::updater
