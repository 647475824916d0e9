// A replay file names each fighter's race by its index in the analyzer's race
// table, and both players show that index through the replay contract's
// kRaceNames: the two tables must list the same races in the same order.
#include "analyzer/writing/replay_writer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <string>
#include <string_view>

#include "analyzer/base/polish_literal.h"
#include "analyzer/base/vocabulary.h"
#include "replay/replay_contract.h"

namespace obleg::analyzer {
namespace {

// The text in capitals, each Polish letter (Windows-1250) as its plain letter.
std::string plainCapitals(std::string_view text) {
  static constexpr std::string_view kPolish = "ĄĆĘŁŃÓŚŹŻ"_cp1250;
  static constexpr std::string_view kPlain = "ACELNOSZZ";
  std::string out;
  for (const char c : text) {
    const size_t letter = kPolish.find(c);
    out += letter == std::string_view::npos
               ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
               : kPlain[letter];
  }
  return out;
}

TEST(ReplayRaces, TheContractNamesEveryAnalyzerRaceAtItsIndex) {
  ASSERT_EQ(std::size(replay::kRaceNames), races().size());
  for (size_t r = 0; r < races().size(); ++r) {
    EXPECT_EQ(plainCapitals(replay::kRaceNames[r]), plainCapitals(races()[r].displayName))
        << "race " << r;
  }
}

}  // namespace
}  // namespace obleg::analyzer
