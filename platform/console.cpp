/*
 * Implements the stream console: lines and prompts are turned from ISO-8859-2 into UTF-8 on the
 * way out, and each answer is cut to one field and turned back into ISO-8859-2.
 */
#include "platform/console.h"

#include <istream>
#include <ostream>

#include "platform/codepage.h"
#include "platform/console_text.h"

namespace obleg::platform {

void StreamConsole::line(std::string_view text) { writeConsoleText(out_, isoToUtf8(text) + '\n'); }

void StreamConsole::flush() { out_.flush(); }

std::optional<std::string> StreamConsole::ask(std::string_view prompt) {
  writeConsoleText(out_, isoToUtf8(prompt));
  out_.flush();
  std::string typed;
  if (!std::getline(in_, typed)) return std::nullopt;
  // getline leaves the CR of a CR LF line end in place, so it is dropped here.
  if (!typed.empty() && typed.back() == '\r') typed.pop_back();
  const size_t start = typed.find_first_not_of(" \t");
  // A line that holds only blanks gives an empty answer, not nullopt.
  if (start == std::string::npos) return std::string();
  typed.erase(0, start);
  const size_t comma = typed.find(',');
  if (comma != std::string::npos) typed.erase(comma);
  return utf8ToIso(typed);
}

}  // namespace obleg::platform
