// generate_reports OUT_DIR COUNT [--seed N] [--large] [--fighters N] [--rounds N] [--mixed]
// generate_reports --examples OUT_DIR
// generate_reports --hostile OUT_DIR
//
// Writes report pages of our own making: 1.htm ... COUNT.htm, or the bundled
// example set, or pages with names chosen by an attacker. --fighters and
// --rounds set the fighters a side and the rounds of every siege; --mixed
// saves the pages in turn in UTF-8, Windows-1250 and ISO-8859-2.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/report_generator/generator.h"

namespace {

int usage() {
  std::cerr << "usage: generate_reports OUT_DIR COUNT [--seed N] [--large] [--fighters N]\n"
               "                        [--rounds N] [--mixed]\n"
               "       generate_reports --examples OUT_DIR\n"
               "       generate_reports --hostile OUT_DIR\n";
  return 2;
}

bool writePage(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  if (!out) std::cerr << "cannot write " << path.string() << "\n";
  return static_cast<bool>(out);
}

bool readNumber(const std::string& text, uint64_t& value) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  try {
    value = std::stoull(text);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace obleg::generator;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && (args[0] == "--examples" || args[0] == "--hostile")) {
    std::filesystem::create_directories(args[1]);
    for (const NamedPage& page : args[0] == "--examples" ? examplePages() : hostilePages()) {
      if (!writePage(std::filesystem::path(args[1]) / page.fileName, page.content)) return 1;
    }
    return 0;
  }
  if (args.size() < 2) return usage();
  uint64_t count = 0;
  uint64_t seed = 1;
  uint64_t fighters = 0;
  uint64_t rounds = 0;
  bool large = false;
  bool mixed = false;
  if (!readNumber(args[1], count)) return usage();
  // Fighters and rounds beyond these would make pages no game writes.
  constexpr uint64_t kMaxFighters = 200;
  constexpr uint64_t kMaxRounds = 1000;
  auto numberAfter = [&](size_t& i, uint64_t& value, uint64_t max) {
    if (i + 1 >= args.size() || !readNumber(args[i + 1], value) || value < 1 || value > max) {
      return false;
    }
    ++i;
    return true;
  };
  for (size_t i = 2; i < args.size(); ++i) {
    if (args[i] == "--large") {
      large = true;
    } else if (args[i] == "--mixed") {
      mixed = true;
    } else if (args[i] == "--seed" && i + 1 < args.size() && readNumber(args[i + 1], seed)) {
      ++i;
    } else if (args[i] == "--fighters" && numberAfter(i, fighters, kMaxFighters)) {
    } else if (args[i] == "--rounds" && numberAfter(i, rounds, kMaxRounds)) {
    } else {
      return usage();
    }
  }
  constexpr PageEncoding kEncodings[] = {PageEncoding::kUtf8, PageEncoding::kWindows1250,
                                         PageEncoding::kIso88592};
  std::filesystem::create_directories(args[0]);
  for (uint64_t n = 1; n <= count; ++n) {
    // Every fifth siege or so is fought against monsters.
    const uint64_t pageSeed = seed * 1000003 + n;
    SiegeOptions options;
    options.seed = pageSeed;
    options.large = large;
    options.againstMobs = pageSeed % 5 == 0;
    options.fightersPerSide = static_cast<int64_t>(fighters);
    options.rounds = static_cast<int64_t>(rounds);
    if (mixed) options.encoding = kEncodings[n % 3];
    const auto path = std::filesystem::path(args[0]) / (std::to_string(n) + ".htm");
    if (!writePage(path, siegePage(options))) return 1;
  }
  return 0;
}
