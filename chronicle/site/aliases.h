// Player aliases: aliasy.txt beside the database says which nicks are one
// player ("stary nick = nowy nick", one pair a line). They apply when the
// chronicle is read; the database keeps the nicks exactly as recorded.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace obleg::chronicle {

struct Aliases {
  // Each old nick and the nick it finally stands for (chains followed).
  std::unordered_map<std::string, std::string> finalNick;
  // One Polish line per pair skipped (malformed, a cycle, a second meaning).
  std::vector<std::string> problems;

  const std::string& resolve(const std::string& nick) const {
    const auto found = finalNick.find(nick);
    return found == finalNick.end() ? nick : found->second;
  }
};

// The file's bytes: UTF-8 when they are valid UTF-8 (a byte order mark is
// dropped), else Windows-1250. Empty lines and lines starting with "#" are
// skipped. A line holding " = " once splits there, else at its only "=".
Aliases parseAliases(std::string_view bytes, std::string_view fileName = "aliasy.txt");

// The file beside the database; none when it does not exist.
Aliases readAliases(const std::filesystem::path& file);

}  // namespace obleg::chronicle
