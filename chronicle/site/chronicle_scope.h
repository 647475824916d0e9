// A campaign: the chronicle limited to a date range and/or to the sieges
// against one enemy clan. The whole chronicle is the scope with no limit.
#pragma once

#include <string>

namespace obleg::chronicle {

struct ChronicleScope {
  std::string from;   // YYYY-MM-DD, first day included; '' for no limit
  std::string to;     // YYYY-MM-DD, last day included; '' for no limit
  std::string enemy;  // the enemy clan's name; '' for every clan

  bool whole() const { return from.empty() && to.empty() && enemy.empty(); }
  // Whether a siege of that date (YYYY-MM-DD or '') between those clans
  // belongs to the scope. An undated siege is outside every date range.
  bool includes(const std::string& date, const std::string& clan0, const std::string& clan1) const;
  // The file name the scope's site is written under, without extension:
  // "kronika" for the whole chronicle, else e.g.
  // "kronika_od-2026-01-01_do-2026-03-31_przeciw-Wilki", so a campaign never
  // overwrites the whole chronicle nor another campaign.
  std::string baseName() const;
  // Polish, for the pages: "od 2026-01-01 do 2026-03-31, przeciw klanowi Wilki".
  std::string description() const;
};

// Whether the text is a real date written YYYY-MM-DD.
bool isDate(const std::string& text);

}  // namespace obleg::chronicle
