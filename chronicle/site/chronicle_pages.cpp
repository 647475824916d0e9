/*
 * Renders the HTML pages of one scope from a ChronicleView. These are the main page with wars and
 * players, one page per member, an attendance page per clan, and a clan-against-clan record page.
 * The table script shared by the scope's folder is rendered here too. Each page is appended to one
 * string: appendHead, then appendNavigation, which opens main, then the body, then appendFoot,
 * which closes it. Links are relative: the main page sits in the database's folder, the attendance
 * and record pages inside the scope's folder, and member pages one folder deeper. That is why
 * navigation gets "", "../" or "../../".
 */
#include "chronicle/site/chronicle_pages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "chronicle/site/chronicle_scripts.h"
#include "chronicle/site/page_text.h"

namespace obleg::chronicle {

namespace {

// Monday first, matching the siege weekday numbering 1 Monday to 7 Sunday; these are the
// attendance table's weekday column heads.
constexpr std::array<const char*, 7> kWeekdays = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};

constexpr std::string_view kStyle =
    "body { font-family: sans-serif; color: #1a1a1a; background: #ffffff; margin: 1em; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0 1.5em; }\n"
    "th, td { border: 1px solid #8a8a8a; padding: 0.2em 0.4em; white-space: nowrap; }\n"
    "th { background: #dfe6ee; }\n"
    "a { color: #0645ad; }\n"
    "nav a { margin-right: 1em; }\n"
    "svg { max-width: 100%; height: auto; display: block; }\n"
    ".legend { font-size: 0.9em; }\n"
    ".bar { fill: #2b6cb0; }\n"
    ".average { stroke: #b7410e; stroke-width: 3; }\n"
    ".series { fill: none; stroke: #2b6cb0; stroke-width: 1.5; }\n";

std::string number(int64_t value) { return std::to_string(value); }

// Formats with one decimal: 12.34 becomes "12.3".
std::string decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Always shows a sign: 2.5 becomes "+2.5" and -2.5 becomes "-2.5".
std::string signedDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f", value);
  return text;
}

// A clan with an empty name is shown as "(bez klanu)".
std::string_view clanName(const ChronicleView& view, int clan) {
  const std::string& name = view.name(clan);
  return name.empty() ? std::string_view("(bez klanu)") : std::string_view(name);
}

// "</td><td>" and the number: the cells of long tables, without temporaries.
void appendNumberCell(std::string& out, int64_t value) {
  // This closes the cell before it, so the caller must already have opened a td. 24 bytes hold any
  // int64_t, which needs at most 20 characters with its sign.
  out += "</td><td>";
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, static_cast<size_t>(end - digits));
}

// The page head: UTF-8, the phone's viewport, the style, and the table
// script, one file for all the pages of the folder (`scriptHref`).
void appendHead(std::string& out, std::string_view title, const std::string& scriptHref) {
  // Only the title is HTML-escaped here; the script path is written as the caller built it.
  out += "<!DOCTYPE html>\n<html lang='pl'>\n<head>\n<meta charset='utf-8'>\n"
         "<meta name='viewport' content='width=device-width, initial-scale=1'>\n<title>";
  appendHtmlEscaped(out, title);
  out += "</title>\n<style>\n";
  out += kStyle;
  out += "</style>\n<script src='" + scriptHref + "'></script>\n</head>\n<body>\n";
}

// Closes the main element that appendNavigation opened.
void appendFoot(std::string& out) { out += "</main>\n</body>\n</html>\n"; }

// The navigation between the scope's pages; `up` leads from the page's
// folder to the folder holding the database.
void appendNavigation(std::string& out, const std::string& base, const std::string& up) {
  // The base is percent-encoded as one path segment. With base "kronika" and up "../", the links
  // are "../kronika.html", "../kronika/" plus a page name, and "../kronika.json".
  const std::string folder = up + percentEncodedSegment(base) + "/";
  out += "<nav><a href='" + up + percentEncodedSegment(base) + ".html'>Kronika</a>";
  out += "<a href='" + folder + kAttendancePage + "'>Obecność</a>";
  out += "<a href='" + folder + kRecordPage + "'>Bilans klanów</a>";
  out += "<a href='" + up + percentEncodedSegment(base) + ".json'>Dane JSON</a></nav>\n<main>\n";
}

void appendScopeLine(std::string& out, const ChronicleView& view) {
  out += "<p>";
  // A whole scope has no limits to describe; a limited one shows its description, escaped.
  if (view.scope.whole()) {
    out += "Cała kronika";
  } else {
    out += "Kampania: ";
    appendHtmlEscaped(out, view.scope.description());
  }
  out += "; oblężeń: " + number(view.siegeCount) + ", wojen: ";
  int64_t wars = 0;
  // A war counts when it has at least one siege in the scope; the bool adds as 0 or 1.
  for (const int64_t count : view.warSieges) wars += count > 0;
  out += number(wars) + ", graczy: " + number(static_cast<int64_t>(view.members.size())) + ".</p>\n";
}

std::string memberHref(const Member& member) {
  return std::string(kMembersFolder) + "/" + percentEncodedSegment(member.pageName) + ".html";
}

// One measure on a member page: its heading, how to read it from Totals, the matching ClanAverage
// field, and whether it is shown without a fraction.
struct Metric {
  const char* title;
  double (*value)(const Totals&);
  double ClanAverage::*average;
  bool whole;  // a count or a sum: the member's figure has no fraction
};

// This order is the one used when shares tie, because the member page sorts them with a stable
// sort.
const std::array<Metric, 5> kMetrics = {{
    {"Obrażenia", [](const Totals& t) { return static_cast<double>(t.damage); }, &ClanAverage::damage, true},
    {"Zabici", [](const Totals& t) { return static_cast<double>(t.kills); }, &ClanAverage::kills, true},
    {"Celność (%)", [](const Totals& t) { return t.accuracy(); }, &ClanAverage::accuracy, false},
    {"Życie", [](const Totals& t) { return t.life(); }, &ClanAverage::life, false},
    {"Oblężenia", [](const Totals& t) { return static_cast<double>(t.sieges); }, &ClanAverage::sieges, true},
}};

// Bars: the member's value per war; a dash across each bar: the clan's average.
void appendWarChart(std::string& out, const ChronicleView& view, const Member& member,
                    const Metric& metric) {
  // Bars step 56 px from x = 48 and are 36 px wide, and the chart is never narrower than 320. Five
  // wars give max(320, 60 + 280) = 340.
  const size_t count = member.wars.size();
  const int width = static_cast<int>(std::max<size_t>(320, 60 + 56 * count));
  constexpr int kHeight = 190;
  constexpr int kTop = 20;
  constexpr int kBottom = 150;
  double highest = 0;
  std::vector<double> values;
  std::vector<double> averages;
  for (const MemberWar& war : member.wars) {
    values.push_back(metric.value(war.totals));
    averages.push_back(view.clanAverages.at({war.war, war.clan}).*metric.average);
    highest = std::max({highest, values.back(), averages.back()});
  }
  // When every value and average is zero or below, the scale becomes 1 to avoid dividing by zero;
  // the bars then have no height.
  if (highest <= 0) highest = 1;
  // Maps a value to a height between kBottom (zero) and kTop (the highest); negatives count as
  // zero. With highest 200, a value of 100 gives 150 - lround(130 * 100 / 200) = 85.
  const auto y = [&](double value) {
    return kBottom - static_cast<int>(std::lround((kBottom - kTop) * std::max(0.0, value) / highest));
  };
  out += "<svg role='img' viewBox='0 0 " + std::to_string(width) + " " + std::to_string(kHeight) +
         "' width='" + std::to_string(width) + "' height='" + std::to_string(kHeight) +
         "' aria-label='";
  appendHtmlEscaped(out, std::string(metric.title) + " w kolejnych wojnach, na tle średniej klanu");
  // The top-left label shows the scale's top value, rounded for whole measures.
  out += "'>\n<text x='4' y='14' font-size='12'>" +
         (metric.whole ? number(std::llround(highest)) : decimal(highest)) + "</text>\n";
  out += "<line x1='40' y1='" + std::to_string(kBottom) + "' x2='" + std::to_string(width - 4) +
         "' y2='" + std::to_string(kBottom) + "' stroke='#555555'/>\n";
  for (size_t i = 0; i < count; ++i) {
    const int x = 48 + 56 * static_cast<int>(i);
    const int top = y(values[i]);
    const std::string& war = view.data->wars[static_cast<size_t>(member.wars[i].war)].name;
    out += "<rect class='bar' x='" + std::to_string(x) + "' y='" + std::to_string(top) +
           "' width='36' height='" + std::to_string(kBottom - top) + "'><title>";
    appendHtmlEscaped(out, war);
    out += ": " + decimal(values[i]) + " (średnia klanu " + decimal(averages[i]) + ")</title></rect>\n";
    const int mark = y(averages[i]);
    out += "<line class='average' x1='" + std::to_string(x - 6) + "' y1='" + std::to_string(mark) +
           "' x2='" + std::to_string(x + 42) + "' y2='" + std::to_string(mark) + "'/>\n";
    std::string label = war;
    // Names over 7 bytes are cut to at most 6 bytes plus an ellipsis. The cut steps back over
    // UTF-8 continuation bytes: in "ABCDEźX", byte 6 is the second byte of ź, so the cut moves to
    // 5 and the label is "ABCDE…".
    if (label.size() > 7) {
      size_t cut = 6;  // never half a letter
      while (cut > 0 && (static_cast<unsigned char>(label[cut]) & 0xC0) == 0x80) --cut;
      label = label.substr(0, cut) + "…";
    }
    out += "<text x='" + std::to_string(x) + "' y='" + std::to_string(kBottom + 16) +
           "' font-size='11'>";
    appendHtmlEscaped(out, label);
    out += "</text>\n";
  }
  out += "</svg>\n";
}

// The member's damage siege after siege, as one line.
void appendSiegeChart(std::string& out, const ChronicleView& view, const Member& member) {
  const size_t count = member.lines.size();
  // With fewer than two sieges there is no line to draw, and count - 1 below would be zero.
  if (count < 2) return;
  // 4 px per siege, held between 320 and 1200: 100 sieges give 400.
  const int width = static_cast<int>(std::clamp<size_t>(count * 4, 320, 1200));
  constexpr int kHeight = 160;
  // Starting at 1 keeps the division below safe when every damage is zero or negative; negative
  // damage is drawn at zero.
  int64_t highest = 1;
  for (const int l : member.lines) highest = std::max(highest, view.data->lines[static_cast<size_t>(l)].damage);
  out += "<svg role='img' viewBox='0 0 " + std::to_string(width) + " " + std::to_string(kHeight) +
         "' width='" + std::to_string(width) + "' height='" + std::to_string(kHeight) +
         "' aria-label='Obrażenia w kolejnych oblężeniach'>\n<text x='4' y='14' font-size='12'>" +
         number(highest) + "</text>\n<polyline class='series' points='";
  for (size_t i = 0; i < count; ++i) {
    const int64_t damage = std::max<int64_t>(0, view.data->lines[static_cast<size_t>(member.lines[i])].damage);
    // Points run from x = 4 to width - 4, with the first siege at the left and the last at the
    // right. y runs from kHeight - 4 for zero up to 20 for the highest damage.
    const double x = 4 + (width - 8) * static_cast<double>(i) / static_cast<double>(count - 1);
    const double yValue = kHeight - 4 - (kHeight - 24) * static_cast<double>(damage) / static_cast<double>(highest);
    out += decimal(x) + "," + decimal(yValue) + " ";
  }
  out += "'/>\n</svg>\n";
}

}  // namespace

// Defines window.obleg with the ids of the players table and the record table, then appends the
// shared tables script.
std::string tableScript() {
  std::string out = "window.obleg = { summaryTableIds: { kPlayersTableId: '";
  out += kMembersTableId;
  out += "', kClansTableId: '";
  out += kRecordTableId;
  out += "' } };\n";
  out += summaryTablesScript();
  return out;
}

std::string mainPage(const ChronicleView& view, const std::string& base) {
  std::string out;
  // The reserve is only a size guess; the string grows past it when needed.
  out.reserve(256 * view.members.size() + 65536);
  const std::string title = view.scope.whole() ? "Kronika" : "Kronika: " + view.scope.description();
  // The main page sits beside the scope's folder, so its script path goes into that folder.
  appendHead(out, title, percentEncodedSegment(base) + "/" + kTableScript);
  appendNavigation(out, base, "");
  out += "<h1>";
  appendHtmlEscaped(out, title);
  out += "</h1>\n";
  appendScopeLine(out, view);

  out += "<h2>Wojny</h2>\n<table><thead><tr><th>wojna</th><th>wygenerowano</th>"
         "<th>oblężenia</th></tr></thead><tbody>\n";
  for (size_t w = 0; w < view.data->wars.size(); ++w) {
    if (view.warSieges[w] == 0) continue;
    out += "<tr><td>";
    appendHtmlEscaped(out, view.data->wars[w].name);
    out += "</td><td>";
    appendHtmlEscaped(out, view.data->wars[w].generated);
    out += "</td><td>" + number(view.warSieges[w]) + "</td></tr>\n";
  }
  out += "</tbody></table>\n";

  // A title row above the column names: the script floats the second row.
  out += "<h2>Gracze</h2>\n<table id='";
  out += kMembersTableId;
  out += "' class='tableWithFloatingHeader'><thead><tr><th colspan='9'>Gracze: " +
         number(static_cast<int64_t>(view.members.size())) + "</th></tr><tr><th>nick</th><th>klan</th><th>wojny</th>"
         "<th>oblężenia</th><th>wygrane</th><th>dmg</th><th>zabici</th><th>śr. celność</th>"
         "<th>śr. życie</th></tr></thead><tbody>\n";
  for (const Member& member : view.members) {
    // From the main page, member links also pass through the scope's folder.
    out += "<tr><td><a href='" + percentEncodedSegment(base) + "/" + memberHref(member) + "'>";
    // An empty nick is shown as "(bez nicku)".
    appendHtmlEscaped(out, member.nick.empty() ? "(bez nicku)" : member.nick);
    out += "</a></td><td>";
    appendHtmlEscaped(out, clanName(view, member.clan));
    out += "</td><td>" + number(static_cast<int64_t>(member.wars.size())) + "</td><td>" +
           number(member.total.sieges) + "</td><td>" + number(member.total.wins) + "</td><td>" +
           number(member.total.damage) + "</td><td>" + number(member.total.kills) + "</td><td>" +
           decimal(member.total.accuracy()) + "</td><td>" + decimal(member.total.life()) +
           "</td></tr>\n";
  }
  out += "</tbody></table>\n";
  appendFoot(out);
  return out;
}

std::string memberPage(const ChronicleView& view, const Member& member, const std::string& base) {
  std::string out;
  out.reserve(400 * member.lines.size() + 16384);
  // Member pages lie two folders below the database folder, so the script is one folder up and
  // navigation two folders up.
  const std::string shownNick = member.nick.empty() ? "(bez nicku)" : member.nick;
  appendHead(out, shownNick + " – kronika", std::string("../") + kTableScript);
  appendNavigation(out, base, "../../");
  out += "<h1>";
  appendHtmlEscaped(out, shownNick);
  out += "</h1>\n<p>Klan: ";
  appendHtmlEscaped(out, clanName(view, member.clan));
  if (!member.aliases.empty()) {
    out += "; także jako: ";
    for (size_t i = 0; i < member.aliases.size(); ++i) {
      if (i) out += ", ";
      appendHtmlEscaped(out, member.aliases[i]);
    }
  }
  out += ".</p>\n";

  // Strengths first: each measure as a share of the clan's average over the
  // member's wars, highest first.
  std::array<std::pair<double, size_t>, kMetrics.size()> shares{};
  // For each measure, the member's values and the clan's averages are summed over the member's
  // wars, each in the clan the member fought for. The share is 100 * mine / clan, or 0 when the
  // clan sum is not positive. Damage of 300 against averages summing to 200 gives 150%.
  for (size_t k = 0; k < kMetrics.size(); ++k) {
    double mine = 0;
    double clan = 0;
    for (const MemberWar& war : member.wars) {
      mine += kMetrics[k].value(war.totals);
      clan += view.clanAverages.at({war.war, war.clan}).*kMetrics[k].average;
    }
    shares[k] = {clan > 0 ? 100.0 * mine / clan : 0.0, k};
  }
  // Sorted from highest share down, with ties kept in kMetrics order. This order drives both the
  // summary sentence and the sections below.
  std::stable_sort(shares.begin(), shares.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  out += "<h2>Mocne strony</h2>\n<p>Względem średniej klanu w tych samych wojnach: ";
  for (size_t i = 0; i < shares.size(); ++i) {
    if (i) out += ", ";
    out += std::string(kMetrics[shares[i].second].title) + " " +
           number(std::lround(shares[i].first)) + "%";
  }
  out += ".</p>\n<p class='legend'>Na wykresach: słupek – gracz, kreska – średnia klanu.</p>\n";

  // Each measure gets a heading, a bar chart and a table, in the order of the shares.
  for (const auto& [share, k] : shares) {
    const Metric& metric = kMetrics[k];
    out += "<h3>";
    out += metric.title;
    out += "</h3>\n";
    appendWarChart(out, view, member, metric);
    out += "<table><thead><tr><th>wojna</th><th>gracz</th><th>średnia klanu</th>"
           "<th>zmiana od poprzedniej wojny</th></tr></thead><tbody>\n";
    for (size_t i = 0; i < member.wars.size(); ++i) {
      const MemberWar& war = member.wars[i];
      const double value = metric.value(war.totals);
      out += "<tr><td>";
      appendHtmlEscaped(out, view.data->wars[static_cast<size_t>(war.war)].name);
      // The change is measured against the member's previous war in the list; the first row shows
      // a dash instead.
      const double change = i == 0 ? 0 : value - metric.value(member.wars[i - 1].totals);
      out += "</td><td>" + (metric.whole ? number(std::llround(value)) : decimal(value)) +
             "</td><td>" + decimal(view.clanAverages.at({war.war, war.clan}).*metric.average) +
             "</td><td>";
      if (i == 0) {
        out += "–";
      } else if (metric.whole) {
        // Whole measures add "+" for a rise, a fall carries its own minus, and no change shows
        // "0".
        out += (change > 0 ? "+" : "") + number(std::llround(change));
      } else {
        out += signedDecimal(change);
      }
      out += "</td></tr>\n";
    }
    out += "</tbody></table>\n";
  }

  out += "<h2>Oblężenia</h2>\n";
  appendSiegeChart(out, view, member);
  out += "<table class='tableWithFloatingHeader'><thead><tr><th colspan='12'>Oblężenia gracza: " +
         number(static_cast<int64_t>(member.lines.size())) + "</th></tr><tr><th>data</th><th>wojna</th>"
         "<th>lokacja</th><th>klan</th><th>przeciwnik</th><th>wynik</th><th>dmg</th>"
         "<th>zabici</th><th>celność</th><th>życie</th><th>raport</th><th>odtworzenie</th>"
         "</tr></thead><tbody>\n";
  // Each war's folder as the start of a link from this page.
  std::vector<std::string> warFolders;
  // warFolders is indexed like data.wars. The war folders lie beside the database, two folders up
  // from a member page.
  for (const ChronicleWar& war : view.data->wars) {
    warFolders.push_back("../../" + percentEncodedSegment(war.name) + "/");
  }
  for (const int l : member.lines) {
    const ChronicleLine& line = view.data->lines[static_cast<size_t>(l)];
    const ChronicleSiege& siege = view.data->sieges[static_cast<size_t>(line.siege)];
    out += "<tr><td>";
    appendHtmlEscaped(out, siege.dateTime);
    out += "</td><td>";
    appendHtmlEscaped(out, view.data->wars[static_cast<size_t>(siege.war)].name);
    out += "</td><td>";
    appendHtmlEscaped(out, siege.location);
    out += "</td><td>";
    appendHtmlEscaped(out, clanName(view, line.clan));
    out += "</td><td>";
    // The opponent is the clan on the other side: side 0 faces clans[1] and side 1 faces clans[0].
    appendHtmlEscaped(out, clanName(view, siege.clans[static_cast<size_t>(1 - line.side)]));
    out += "</td><td>";
    // A winner of -1 is a draw; otherwise the result depends on whether the winner is this line's
    // side.
    out += siege.winner < 0 ? "remis" : siege.winner == line.side ? "wygrana" : "przegrana";
    // Each appendNumberCell closes the cell before it, the result cell first.
    appendNumberCell(out, line.damage);
    appendNumberCell(out, line.kills);
    appendNumberCell(out, line.accuracy);
    appendNumberCell(out, line.life);
    out += "</td><td>";
    // Links use linkWar, the folder that holds the report, which can differ from the war shown in
    // the second column.
    const std::string& folder = warFolders[static_cast<size_t>(siege.linkWar)];
    if (!siege.siegePage.empty()) {
      out += "<a href='";
      out += folder;
      // The folder is already percent-encoded; the page name is only HTML-escaped for the
      // attribute.
      appendHtmlEscaped(out, siege.siegePage);
      out += "'>raport</a>";
    }
    out += "</td><td>";
    if (!siege.replayPage.empty()) {
      out += "<a href='";
      out += folder;
      appendHtmlEscaped(out, siege.replayPage);
      out += "'>odtwórz</a>";
    }
    out += "</td></tr>\n";
  }
  out += "</tbody></table>\n";
  appendFoot(out);
  return out;
}

std::string attendancePage(const ChronicleView& view, const std::string& base) {
  std::string out;
  // The attendance page sits in the scope's folder, beside the script, and one folder below the
  // database.
  appendHead(out, "Obecność – kronika", kTableScript);
  appendNavigation(out, base, "../");
  out += "<h1>Obecność</h1>\n";
  appendScopeLine(out, view);
  out += "<p>W każdej komórce: oblężenia, w których gracz walczył, z oblężeń klanu; "
         "„–”: w tej wojnie walczył tylko w innym klanie.</p>\n";
  for (const ClanAttendance& clan : view.attendance) {
    out += "<h2>";
    appendHtmlEscaped(out, clanName(view, clan.clan));
    // The title spans the nick column, one column per war, the total column and seven weekday
    // columns: wars + 9.
    out += "</h2>\n<table class='tableWithFloatingHeader'><thead><tr><th colspan='" +
           std::to_string(clan.wars.size() + 9) + "'>";
    appendHtmlEscaped(out, clanName(view, clan.clan));
    out += ": gracze " + std::to_string(clan.rows.size()) + "</th></tr><tr><th>nick</th>";
    for (const int war : clan.wars) {
      out += "<th>";
      appendHtmlEscaped(out, view.data->wars[static_cast<size_t>(war)].name);
      out += "</th>";
    }
    out += "<th>razem</th>";
    for (const char* day : kWeekdays) out += std::string("<th>") + day + "</th>";
    out += "</tr></thead><tbody>\n";
    int64_t clanTotal = 0;
    // The clan's sieges over all its wars are the denominator of every row's total.
    for (const int n : clan.clanSieges) clanTotal += n;
    for (const AttendanceRow& row : clan.rows) {
      const Member& member = view.members[static_cast<size_t>(row.member)];
      out += "<tr><td><a href='" + memberHref(member) + "'>";
      appendHtmlEscaped(out, member.nick.empty() ? "(bez nicku)" : member.nick);
      out += "</a></td>";
      int64_t fought = 0;
      for (size_t w = 0; w < clan.wars.size(); ++w) {
        fought += row.fought[w];
        // A war the member fought for another clan only: not an absence from this one.
        const bool elsewhere =
            row.fought[w] == 0 &&
            std::any_of(member.wars.begin(), member.wars.end(),
                        [&](const MemberWar& war) { return war.war == clan.wars[w]; });
        // A cell shows the member's sieges over the clan's sieges in that war, such as 3/5. A dash
        // means the member fought that war only for another clan.
        out += elsewhere ? std::string("<td>–</td>")
                         : "<td>" + std::to_string(row.fought[w]) + "/" +
                               std::to_string(clan.clanSieges[w]) + "</td>";
      }
      out += "<td>" + number(fought) + "/" + number(clanTotal) + "</td>";
      // A weekday cell shows the member's sieges on that day over the clan's sieges on that day.
      for (size_t d = 0; d < 7; ++d) {
        out += "<td>" + std::to_string(row.weekdays[d]) + "/" + std::to_string(clan.clanWeekdays[d]) + "</td>";
      }
      out += "</tr>\n";
    }
    out += "</tbody></table>\n";
  }
  appendFoot(out);
  return out;
}

// One row for each clan and opponent pair in view.record, in the view's order. The table id is the
// one tableScript gives for the record table.
std::string recordPage(const ChronicleView& view, const std::string& base) {
  std::string out;
  appendHead(out, "Bilans klanów – kronika", kTableScript);
  appendNavigation(out, base, "../");
  out += "<h1>Bilans klanów</h1>\n";
  appendScopeLine(out, view);
  out += "<table id='";
  out += kRecordTableId;
  out += "' class='tableWithFloatingHeader'><thead><tr><th colspan='8'>Klan przeciw klanowi</th>"
         "</tr><tr><th>nazwa</th><th>przeciwnik</th>"
         "<th>oblężenia</th><th>wygrane</th><th>remisy</th><th>przegrane</th>"
         "<th>obrażenia zadane</th><th>obrażenia otrzymane</th></tr></thead><tbody>\n";
  for (const ClanPair& pair : view.record) {
    out += "<tr><td>";
    appendHtmlEscaped(out, clanName(view, pair.clan));
    out += "</td><td>";
    appendHtmlEscaped(out, clanName(view, pair.opponent));
    out += "</td><td>" + number(pair.sieges) + "</td><td>" + number(pair.wins) + "</td><td>" +
           number(pair.draws) + "</td><td>" + number(pair.losses) + "</td><td>" +
           number(pair.dealt) + "</td><td>" + number(pair.taken) + "</td></tr>\n";
  }
  out += "</tbody></table>\n";
  appendFoot(out);
  return out;
}

}  // namespace obleg::chronicle
