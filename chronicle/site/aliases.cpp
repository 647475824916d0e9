/*
 * Reads aliasy.txt into a map from each old nick to the nick it finally stands for, plus Polish
 * problem lines naming the file and line. parseAliases first decodes the bytes, then reads line by
 * line, keeping the first meaning of each old nick and the line it came from. It then finds
 * cycles, reports each cycle line once and drops those nicks, and last follows every remaining
 * chain to its end. readAliases runs the parser on a file on disk; an absent file gives no aliases
 * and no problems.
 */
#include "chronicle/site/aliases.h"

#include <optional>
#include <set>
#include <utility>

#include "chronicle/site/page_text.h"
#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::chronicle {

namespace {

// Only spaces and tabs are stripped; a line of nothing but blanks becomes empty.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A single " = " is preferred, so "a=b = c" splits into "a=b" and "c". When " = " is absent or
// appears twice, the split falls back to a lone '='. "a=b=c" has two '=' and no " = ", so it is
// refused. Both sides must be non-empty after trimming.
std::optional<std::pair<std::string_view, std::string_view>> splitPair(std::string_view line) {
  size_t at = line.find(" = ");
  size_t width = 3;
  if (at == std::string_view::npos || line.find(" = ", at + 1) != std::string_view::npos) {
    at = line.find('=');
    width = 1;
    if (at == std::string_view::npos || line.find('=', at + 1) != std::string_view::npos) {
      return std::nullopt;
    }
  }
  const std::string_view from = trimmed(line.substr(0, at));
  const std::string_view to = trimmed(line.substr(at + width));
  if (from.empty() || to.empty()) return std::nullopt;
  return std::make_pair(from, to);
}

}  // namespace

Aliases parseAliases(std::string_view bytes, std::string_view fileName) {
  Aliases aliases;
  // The byte order mark is removed before the UTF-8 check, so it never reaches the first nick.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::string text =
      platform::isValidUtf8(bytes) ? std::string(bytes) : platform::windows1250ToUtf8(bytes);
  const std::string where = std::string(fileName) + ", wiersz ";

  std::unordered_map<std::string, std::string> next;  // old nick -> new nick, as written
  std::unordered_map<std::string, int> lineOf;
  int number = 0;
  // Looping while start <= size reads a last line that has no '\n'. After a final '\n', start
  // equals size and yields one empty line, which is skipped.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    const auto pair = splitPair(line);
    if (!pair) {
      aliases.problems.push_back(where + std::to_string(number) +
                                 ": pominięty, oczekiwano „stary nick = nowy nick”.");
      continue;
    }
    const std::string from(pair->first);
    const std::string to(pair->second);
    // "a = a" maps a nick to itself and is dropped without a problem.
    if (from == to) continue;
    // The first meaning wins. Repeating the same pair is silent, while a different second meaning
    // is told: "a = b", "a = c", "a = b" gives one problem and a → b.
    const auto [at, added] = next.try_emplace(from, to);
    if (!added && at->second != to) {
      aliases.problems.push_back(where + std::to_string(number) + ": pominięty, nick „" + from +
                                 "” ma już nowy nick „" + at->second + "”.");
      continue;
    }
    // The line of the first meaning is kept, so a cycle problem points at the line that defined
    // the nick.
    lineOf.try_emplace(from, number);
  }

  // A cycle (a = b, b = a) names no final nick: its pairs are dropped; a
  // chain that runs into it ends where the cycle began.
  std::set<std::string> inCycle;
  // From each nick the chain is walked until it revisits a nick. Only the nicks from that
  // revisited one onward are in the cycle. For x = a, a = b, b = a, the path from x is x, a, b,
  // and the next step returns to a, so a and b are marked but x is not.
  for (const auto& entry : next) {
    std::vector<std::string> path{entry.first};
    std::set<std::string> seen{entry.first};
    for (auto step = next.find(entry.first); step != next.end(); step = next.find(step->second)) {
      if (seen.count(step->second) != 0) {
        bool inside = false;
        for (const std::string& nick : path) {
          if (nick == step->second) inside = true;
          if (inside) inCycle.insert(nick);
        }
        break;
      }
      seen.insert(step->second);
      path.push_back(step->second);
    }
  }
  std::set<int> toldLines;
  // A set of line numbers tells each cycle line once, so "a = b" and "b = a" on two lines give two
  // problems.
  for (const std::string& nick : inCycle) toldLines.insert(lineOf[nick]);
  for (const int line : toldLines) {
    aliases.problems.push_back(where + std::to_string(line) +
                               ": pominięty, nicki tworzą cykl.");
  }
  // With the cycle's nicks erased, a chain leading into the cycle stops at its first cycle nick: x
  // = a now resolves to a.
  for (const std::string& nick : inCycle) next.erase(nick);

  for (const auto& entry : next) {
    const std::string* final = &entry.second;
    // Chains end because cycles are gone. For b = c and a = b, a steps to b and then c, and c has
    // no entry.
    for (auto step = next.find(*final); step != next.end(); step = next.find(*final)) {
      final = &step->second;
    }
    aliases.finalNick.emplace(entry.first, *final);
  }
  return aliases;
}

// An unreadable file gives one problem and no aliases. Parse problems name only the file's name,
// not its folder.
Aliases readAliases(const std::filesystem::path& file) {
  if (!platform::pathExists(file)) return {};
  const std::optional<std::string> bytes = platform::readWholeFile(file);
  if (!bytes) {
    Aliases none;
    none.problems.push_back("Nie można odczytać pliku " + platform::utf8FromPath(file) +
                            "; aliasy pominięte.");
    return none;
  }
  return parseAliases(*bytes, platform::utf8FromPath(file.filename()));
}

}  // namespace obleg::chronicle
