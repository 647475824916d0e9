#include "analyzer/writing/fighter_page_name.h"

#include "platform/codepage.h"
#include "platform/file_system.h"

namespace obleg::analyzer {

std::string fighterPageName(std::string_view nick) {
  if (nick.empty()) return "_";
  if (nick.find_first_not_of('.') == std::string_view::npos) return std::string(nick.size(), '_');
  std::string name(nick);
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20) {
      c = '_';
      continue;
    }
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?':
      case '"': case '<': case '>': case '|':
        c = '_';
        break;
      default:
        break;
    }
  }
  return name;
}

std::filesystem::path fighterPagePath(const OutputSet& outputs, std::string_view nick) {
  return outputs.fighterFolder /
         platform::pathFromUtf8(platform::isoToUtf8(fighterPageName(nick)) + ".html");
}

}  // namespace obleg::analyzer
