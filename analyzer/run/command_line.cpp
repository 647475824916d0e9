/*
 * Turns the analyzer's arguments and typed answers into RunOptions. parseArguments strips quotes
 * from each argument, lets applyOptionWord try it as an option word and takes any argument over 3
 * bytes as the report folder. askCommands feeds typed answers through the same words.
 * absoluteFolderText anchors a relative folder to the current folder so the run keeps a name.
 */
#include "analyzer/run/command_line.h"

#include "analyzer/writing/page_format.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

namespace {

// Drops every leading and then every trailing double quote while inner ones stay: ""/a"b"" becomes
// /a"b, and a text of quotes only becomes empty.
std::string_view stripQuotes(std::string_view text) {
  while (!text.empty() && text.front() == '"') text.remove_prefix(1);
  while (!text.empty() && text.back() == '"') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string absoluteFolderText(std::string_view folderText,
                               const std::filesystem::path& currentFolder) {
  const std::filesystem::path folder = platform::pathFromUtf8(folderText);
  // Because an empty text returns here, folderText.back() below always has a character to read.
  if (folderText.empty() || folder.is_absolute() || currentFolder.empty()) {
    return std::string(folderText);
  }
  std::string absolute = platform::utf8FromPath((currentFolder / folder).lexically_normal());
  // The trailing separator marks the folder's end for the run name; keep it
  // where normalising dropped it (after a final "..").
  const bool endsInSeparator = !absolute.empty() && platform::isPathSeparator(absolute.back());
  // Only a separator the caller wrote is restored; "raporty" written without one gets none here.
  if (platform::isPathSeparator(folderText.back()) && !endsInSeparator)
    absolute += platform::kPathSeparator;
  return absolute;
}

bool applyOptionWord(std::string_view word, RunOptions& options) {
  if (word == "nc") {
    options.noFinalPrompt = true;
  } else if (word == "t1") {
    options.reportMode = ReportMode::kFull;
  } else if (word == "t2") {
    options.reportMode = ReportMode::kShort;
  } else if (word == "o1") {
    options.acceptArena = true;
  } else if (word == "o2") {
    options.acceptSieges = true;
  } else if (word == "o3") {
    options.acceptExpeditions = true;
  } else if (word == "bk") {
    options.noChronicle = true;
  } else {
    return false;
  }
  return true;
}

CommandLine parseArguments(const std::vector<std::string>& args, platform::Console& console) {
  CommandLine result;
  for (const std::string& raw : args) {
    // The stop test sees the raw argument, so "" in quotes still counts, is echoed as '' and does
    // not end the loop.
    if (raw.empty()) break;
    ++result.argumentsRead;
    const std::string_view argument = stripQuotes(raw);
    // Every argument is tried as an option word; these are all two bytes long, so none of them
    // also becomes the folder.
    applyOptionWord(argument, result.options);
    // The length is counted in bytes, and a later long argument replaces an earlier folder.
    if (argument.size() > 3) {
      result.folderText = argument;
      if (!platform::isPathSeparator(result.folderText.back()))
        result.folderText += platform::kPathSeparator;
    }
    console.line("arg " + intText(result.argumentsRead) + " = '" + platform::utf8ToIso(argument) +
                 "'");
  }
  return result;
}

void askCommands(RunOptions& options, platform::Console& console) {
  for (;;) {
    const std::optional<std::string> answer = console.ask("podaj komende:? ");
    // End of input reads as an empty answer, which ends the loop below.
    const std::string command = answer.value_or(std::string());
    if (command == "s" || command == "short") {
      options.reportMode = ReportMode::kShort;
      console.line("Raport skrotowy.");
    } else if (!applyOptionWord(command, options)) {
      console.line("polecenie nie rozpozane");
    }
    if (command.empty()) return;
  }
}

}  // namespace obleg::analyzer
