/*
 * Decides which sieges a campaign covers, and builds the campaign's file name and its Polish
 * description, all from the same three limits: from, to and enemy, each empty for no limit. isDate
 * checks that a YYYY-MM-DD text names a real calendar day.
 */
#include "chronicle/site/chronicle_scope.h"

#include "chronicle/site/page_text.h"

namespace obleg::chronicle {

bool ChronicleScope::includes(const std::string& date, const std::string& clan0,
                              const std::string& clan1) const {
  // Zero-padded YYYY-MM-DD texts compare as strings in date order, so "2026-01-31" < "2026-02-01".
  // An empty date fails any bound that is set.
  if (!from.empty() && (date.empty() || date < from)) return false;
  if (!to.empty() && (date.empty() || date > to)) return false;
  return enemy.empty() || clan0 == enemy || clan1 == enemy;
}

std::string ChronicleScope::baseName() const {
  std::string name = "kronika";
  if (!from.empty()) name += "_od-" + from;
  if (!to.empty()) name += "_do-" + to;
  if (!enemy.empty()) name += "_przeciw-" + safeFileName(enemy);
  return name;
}

std::string ChronicleScope::description() const {
  std::string text;
  if (!from.empty()) text += "od " + from;
  // Only a second part gets a leading space: "od A do B", or "do B" when there is no lower bound.
  if (!to.empty()) text += (text.empty() ? "do " : " do ") + to;
  if (!enemy.empty()) text += (text.empty() ? "" : ", ") + std::string("przeciw klanowi ") + enemy;
  return text;
}

bool isDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const int day = std::stoi(text.substr(8, 2));
  if (month < 1 || month > 12 || day < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2000 is a leap year and 1900 is not; "2026-02-29" fails because 2026 is not a leap year, so
  // February allows only 28 days.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace obleg::chronicle
