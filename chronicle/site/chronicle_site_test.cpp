// The chronicle's site written from databases filled as recording fills them:
// its totals against the lines, a siege in two wars, aliases, campaigns,
// hostile names, and the files it refuses to touch.
#include "chronicle/site/chronicle_site.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "chronicle/site/chronicle_test_database.h"
#include "support/temp_folder.h"

namespace obleg::chronicle {
namespace {

using nlohmann::json;
using testing::fillArchive;
using testing::TestChronicle;
using testing::TestLine;
using testing::TestSiege;

// Parses a whole written file as JSON; a malformed file makes json::parse throw, failing the test.
json readJson(const std::filesystem::path& file) { return json::parse(TempFolder::read(file)); }

// nick -> the member's entry in kronika.json.
std::map<std::string, json> membersOf(const json& chronicle) {
  std::map<std::string, json> members;
  // Keyed by nick, so a later entry with the same nick would replace an earlier one.
  for (const json& member : chronicle["gracze"]) members[member["nick"]] = member;
  return members;
}

json warOf(const json& member, const std::string& war) {
  for (const json& entry : member["wojny"]) {
    if (entry["wojna"] == war) return entry;
  }
  // An absent war gives a null value, so the comparisons made on it fail rather than throw.
  return json();
}

TestSiege siege(std::string date, std::string clan0, std::string clan1, std::optional<int> winner,
                std::vector<TestLine> lines, std::string identity = "") {
  TestSiege s;
  s.date = std::move(date);
  s.clan0 = std::move(clan0);
  s.clan1 = std::move(clan1);
  s.winner = winner;
  s.lines = std::move(lines);
  // The same identity used again in another war marks the same siege; the tests expect it counted
  // once, under the war recorded first.
  s.identity = std::move(identity);
  return s;
}

// Two wars of the Wilki against Orły and Kruki; "wspolne" lies in both folders.
void fillTwoWars(TestChronicle& db) {
  db.addWar("wojna1", {
      siege("2026-03-02", "Wilki", "Orły", 0,
            {{"Ala", "Wilki", 0, 100, 2, 60}, {"Bob", "Wilki", 0, 50, 1, 40},
             {"Cezar", "Orły", 1, 30, 0, 20}, {"Smok", "Orły", 1, 999, 5, 90, 1000, ""}}),
      siege("2026-03-03", "Orły", "Wilki", 1,
            {{"Cezar", "Orły", 0, 70, 1}, {"Ala", "Wilki", 1, 200, 3, 80}},
            "wspolne"),
  });
  // wojna2 repeats the shared siege with the same identity and the same lines; it must add to no
  // total.
  db.addWar("wojna2", {
      siege("2026-04-06", "Wilki", "Kruki", std::nullopt,
            {{"Ala", "Wilki", 0, 10, 0}, {"Bob", "Wilki", 0, 20, 0}, {"Dorota", "Kruki", 1, 5, 0}}),
      siege("2026-03-03", "Orły", "Wilki", 1,
            {{"Cezar", "Orły", 0, 70, 1}, {"Ala", "Wilki", 1, 200, 3, 80}},
            "wspolne"),
  });
}

TEST(ChronicleSiteTest, MembersTotalsPerWarEqualTheSumsOfTheirLines) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  TestChronicle db(database);
  fillTwoWars(db);
  const ChronicleSiteResult result = writeChronicleSite(database);
  ASSERT_TRUE(result.written) << result.problem;
  EXPECT_EQ(result.page, folder.path() / "kronika.html");
  // The two sieges of wojna1 plus the one new siege of wojna2.
  EXPECT_EQ(result.sieges, 3);  // "wspolne" once

  const json chronicle = readJson(folder.path() / "kronika.json");
  const auto members = membersOf(chronicle);
  EXPECT_EQ(members.count("Smok"), 0u) << "a mob is no member";
  int checked = 0;
  for (const auto& [nick, member] : members) {
    for (const json& war : member["wojny"]) {
      // Each per-war figure is checked against the database's own lines for that war and nick, so
      // the site neither adds nor drops anything; the sums agree only while the shared siege lies
      // under one war.
      const std::string where = " FROM line JOIN siege ON siege.id = line.siege_id JOIN war ON"
                                " war.id = siege.war_id WHERE war.name = '" +
                                war["wojna"].get<std::string>() + "' AND nick = '" + nick + "'";
      EXPECT_EQ(war["obrazenia"], db.queryNumber("SELECT sum(damage)" + where)) << nick;
      EXPECT_EQ(war["zabici"], db.queryNumber("SELECT sum(kills)" + where)) << nick;
      EXPECT_EQ(war["oblezenia"], db.queryNumber("SELECT count(*)" + where)) << nick;
      EXPECT_EQ(war["wygrane"], db.queryNumber("SELECT sum(won)" + where)) << nick;
      ++checked;
    }
  }
  EXPECT_EQ(checked, 6);  // Ala, Bob in two wars; Cezar in one (both his sieges count there); Dorota

  // The siege held by both folders counts under the first war, once.
  const json ala = members.at("Ala");
  EXPECT_EQ(warOf(ala, "wojna1")["oblezenia"], 2);
  EXPECT_EQ(warOf(ala, "wojna2")["oblezenia"], 1);
  // 100 and 200 from wojna1 plus 10 from wojna2, giving 310; the shared siege's 200 is not added a
  // second time.
  EXPECT_EQ(ala["razem"]["obrazenia"], 310);
  // Averaged over Ala's three distinct sieges, with the shared one counted once.
  EXPECT_EQ(ala["razem"]["celnosc_srednia"], (60.0 + 80.0 + 50.0) / 3);
  std::map<std::string, int> warSieges;
  for (const json& war : chronicle["wojny"]) warSieges[war["nazwa"]] = war["oblezenia"];
  // The wars' own siege counts also leave the shared siege out of wojna2.
  EXPECT_EQ(warSieges, (std::map<std::string, int>{{"wojna1", 2}, {"wojna2", 1}}));

  // Ala's page lists the shared siege once, linked into its first war's folder.
  const std::string page = TempFolder::read(folder.path() / "kronika" / "gracze" / "Ala.html");
  size_t rows = 0;
  // Every occurrence is counted, stepping one past each match, so a row repeated anywhere on the
  // page is caught.
  for (size_t at = page.find("oblegi_wojna1/wspolne.html"); at != std::string::npos;
       at = page.find("oblegi_wojna1/wspolne.html", at + 1)) {
    ++rows;
  }
  EXPECT_EQ(rows, 1u);
  // The member page lies in kronika/gracze, two folders below the database's folder, so "../../"
  // reaches the war folders beside the database.
  EXPECT_NE(page.find("href='../../wojna1/graficzne_wojna1/wspolne.html'"), std::string::npos);
  EXPECT_EQ(page.find("oblegi_wojna2/wspolne"), std::string::npos);
}

// An archive analysed backwards: the later war recorded first. The wars, and
// so each member's "previous war", follow the sieges' dates, not the order of
// recording; a war of undated sieges comes last.
TEST(ChronicleSiteTest, WarsFollowTheirSiegesDatesNotTheOrderOfRecording) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  TestChronicle db(database);
  // Recorded as undated, then May, then March: the reverse of the order expected below.
  db.addWar("bez_dat", {siege("", "Wilki", "Orły", 0, {{"Ala", "Wilki", 0, 1, 0}})});
  db.addWar("maj", {siege("2026-05-04", "Wilki", "Orły", 0, {{"Ala", "Wilki", 0, 30, 0}})});
  db.addWar("marzec", {siege("2026-03-09", "Wilki", "Orły", 0, {{"Ala", "Wilki", 0, 10, 0}}),
                       siege("2026-03-30", "Wilki", "Orły", 0, {{"Ala", "Wilki", 0, 20, 0}})});
  const ChronicleSiteResult result = writeChronicleSite(database);
  ASSERT_TRUE(result.written) << result.problem;
  const json chronicle = readJson(folder.path() / "kronika.json");
  std::vector<std::string> wars;
  for (const json& war : chronicle["wojny"]) wars.push_back(war["nazwa"]);
  // March comes before May by date, and the war holding only an undated siege comes last.
  EXPECT_EQ(wars, (std::vector<std::string>{"marzec", "maj", "bez_dat"}));
  std::vector<std::string> alasWars;
  const json ala = membersOf(chronicle).at("Ala");
  for (const json& war : ala["wojny"]) alasWars.push_back(war["wojna"]);
  EXPECT_EQ(alasWars, (std::vector<std::string>{"marzec", "maj", "bez_dat"}));
}

TEST(ChronicleSiteTest, AttendanceAndRecordFollowTheClansOfEachSiege) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  TestChronicle db(database);
  db.addWar("wiosna", {
      siege("2026-03-02", "Wilki", "Orły", 0, {{"Ala", "Wilki", 0, 100}, {"Ola", "Orły", 1, 40}}),  // Monday
      siege("2026-03-03", "Orły", "Wilki", 1, {{"Ola", "Orły", 0, 10}, {"Ewa", "Wilki", 1, 60}}),  // Tuesday
      siege("2026-03-09", "Wilki", "Orły", std::nullopt, {{"Ala", "Wilki", 0, 5}, {"Ola", "Orły", 1, 5}}),  // Monday
  });
  // Ala changed clans for the next war.
  db.addWar("lato", {siege("2026-06-01", "Orły", "Kruki", 1, {{"Ala", "Orły", 0, 7}, {"Kuba", "Kruki", 1, 9}})});
  ASSERT_TRUE(writeChronicleSite(database).written);
  const json chronicle = readJson(folder.path() / "kronika.json");

  // Rows are keyed by clan and nick together, because a nick may show under more than one clan, as
  // Ala does.
  std::map<std::pair<std::string, std::string>, json> attendance;  // (clan, nick)
  std::map<std::string, json> clans;
  for (const json& clan : chronicle["obecnosc"]) {
    clans[clan["klan"]] = clan;
    for (const json& row : clan["gracze"]) attendance[{clan["klan"], row["nick"]}] = row;
  }
  // Wilki fought only in wiosna, where all three sieges were theirs.
  EXPECT_EQ(clans["Wilki"]["wojny"], json::parse(R"([{"wojna":"wiosna","oblezenia_klanu":3}])"));
  EXPECT_EQ(attendance[std::make_pair("Wilki", "Ala")]["oblezenia"], json::parse("[2]"));
  // Seven counts per row, Monday first: Ala's two sieges for Wilki fall on the Mondays 2026-03-02
  // and 2026-03-09.
  EXPECT_EQ(attendance[std::make_pair("Wilki", "Ala")]["dni_tygodnia"], json::parse("[2,0,0,0,0,0,0]"));
  EXPECT_EQ(attendance[std::make_pair("Wilki", "Ewa")]["dni_tygodnia"], json::parse("[0,1,0,0,0,0,0]"));
  // The clan's own counts: its three sieges fell on a Monday, a Tuesday and a Monday.
  EXPECT_EQ(clans["Wilki"]["dni_tygodnia_klanu"], json::parse("[2,1,0,0,0,0,0]"));
  // Under Orły she shows for the war she fought there.
  EXPECT_EQ(clans["Orły"]["wojny"].size(), 2u);
  // One count per war of the clan, in war order: none for Ala in wiosna and one in lato.
  EXPECT_EQ(attendance[std::make_pair("Orły", "Ala")]["oblezenia"], json::parse("[0,1]"));
  // Ola fought all three of Orły's wiosna sieges and none in lato.
  EXPECT_EQ(attendance[std::make_pair("Orły", "Ola")]["oblezenia"], json::parse("[3,0]"));

  std::map<std::pair<std::string, std::string>, json> record;
  for (const json& pair : chronicle["bilans_klanow"]) record[{pair["klan"], pair["przeciwnik"]}] = pair;
  const json& wilki = record[std::make_pair("Wilki", "Orły")];
  // Wilki won the first siege as clan0 with winner 0 and the second as clan1 with winner 1; the
  // third has no winner and is a draw.
  EXPECT_EQ(wilki["oblezenia"], 3);
  EXPECT_EQ(wilki["wygrane"], 2);
  EXPECT_EQ(wilki["remisy"], 1);
  EXPECT_EQ(wilki["przegrane"], 0);
  // Damage dealt sums Wilki's lines against Orły; damage received sums Orły's lines in the same
  // three sieges.
  EXPECT_EQ(wilki["obrazenia_zadane"], 100 + 60 + 5);
  EXPECT_EQ(wilki["obrazenia_otrzymane"], 40 + 10 + 5);
  EXPECT_EQ(record[std::make_pair("Orły", "Wilki")]["przegrane"], 2);
  // Kruki, as clan1, won the lato siege with winner 1, so Orły lost it.
  EXPECT_EQ(record[std::make_pair("Orły", "Kruki")]["przegrane"], 1);
}

TEST(ChronicleSiteTest, AliasesMergeTotalsExactly) {
  // Each case gets its own archive and alias file. Stary, Nowy, Łoś and Łosiu deal 1, 10, 100 and
  // 1000, so a merged total shows which nicks were joined: a chain ending at Łosiu gives 1 + 10 +
  // 1000 = 1011. A line with no "=" gives one note, and the line after it still applies.
  const struct {
    const char* name;
    std::string aliases;
    std::map<std::string, int> damage;  // member -> total damage
    size_t notes;
  } cases[] = {
      {"no file", "", {{"Stary", 1}, {"Nowy", 10}, {"Łoś", 100}, {"Łosiu", 1000}}, 0},
      {"a pair", "Stary = Nowy\n", {{"Nowy", 11}, {"Łoś", 100}, {"Łosiu", 1000}}, 0},
      {"a chain", "Stary = Nowy\nNowy = Łosiu\n", {{"Łosiu", 1011}, {"Łoś", 100}}, 0},
      {"a cycle changes nothing", "Stary = Nowy\nNowy = Stary\n",
       {{"Stary", 1}, {"Nowy", 10}, {"Łoś", 100}, {"Łosiu", 1000}}, 2},
      {"Windows-1250", "\xA3o\x9C = \xA3osiu\n", {{"Stary", 1}, {"Nowy", 10}, {"Łosiu", 1100}}, 0},
      {"malformed line skipped, the rest applies", "Stary Nowy\n\xA3o\x9C = \xA3osiu\n",
       {{"Stary", 1}, {"Nowy", 10}, {"Łosiu", 1100}}, 1},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto database = folder.path() / "kronika.sqlite";
    {
      // The block ends db's lifetime before the site is written from the file.
      TestChronicle db(database);
      db.addWar("w1", {siege("2026-01-05", "Wilki", "Orły", 0,
                             {{"Stary", "Wilki", 0, 1}, {"Łoś", "Wilki", 0, 100}, {"Obcy", "Orły", 1, 0}})});
      db.addWar("w2", {siege("2026-02-05", "Wilki", "Orły", 0,
                             {{"Nowy", "Wilki", 0, 10}, {"Łosiu", "Wilki", 0, 1000}, {"Obcy", "Orły", 1, 0}})});
    }
    // An empty aliases text means no aliasy.txt is written at all.
    if (!c.aliases.empty()) folder.write("aliasy.txt", c.aliases);
    const ChronicleSiteResult result = writeChronicleSite(database);
    ASSERT_TRUE(result.written) << c.name << ": " << result.problem;
    EXPECT_EQ(result.notes.size(), c.notes) << c.name;
    std::map<std::string, int> damage;
    for (const auto& [nick, member] : membersOf(readJson(folder.path() / "kronika.json"))) {
      // Obcy, the only fighter on the Orły side, is left out of the compared totals.
      if (nick != "Obcy") damage[nick] = member["razem"]["obrazenia"];
    }
    EXPECT_EQ(damage, c.damage) << c.name;
  }
}

TEST(ChronicleSiteTest, MergedMemberKeepsEveryWarAndNamesTheOldNicks) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  {
    TestChronicle db(database);
    db.addWar("w1", {siege("2026-01-05", "Wilki", "Orły", 0, {{"Stary", "Wilki", 0, 1}, {"O", "Orły", 1, 0}})});
    db.addWar("w2", {siege("2026-02-05", "Wilki", "Orły", 0, {{"Nowy", "Wilki", 0, 10}, {"O", "Orły", 1, 0}})});
  }
  folder.write("aliasy.txt", "Stary = Nowy\n");
  ASSERT_TRUE(writeChronicleSite(database).written);
  const json nowy = membersOf(readJson(folder.path() / "kronika.json")).at("Nowy");
  // The merged member lists the nick it absorbed, yet keeps each war's damage under that war.
  EXPECT_EQ(nowy["inne_nicki"], json::parse(R"(["Stary"])"));
  EXPECT_EQ(warOf(nowy, "w1")["obrazenia"], 1);
  EXPECT_EQ(warOf(nowy, "w2")["obrazenia"], 10);
  // No page is written for a nick merged away; the old nick's page would otherwise linger.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kronika" / "gracze" / "Stary.html"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "kronika" / "gracze" / "Nowy.html"));
}

TEST(ChronicleSiteTest, CampaignLimitsDatesAndEnemyInItsOwnFiles) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  {
    TestChronicle db(database);
    // Each siege sets Ala against Wróg of the given enemy clan, with a power of ten as her damage,
    // so each total shows exactly which sieges fell in scope.
    const auto one = [](std::string date, std::string enemy, int damage) {
      return siege(std::move(date), "Wilki", enemy, 0,
                   {{"Ala", "Wilki", 0, damage}, {"Wróg", enemy, 1, 1}});
    };
    db.addWar("w", {one("2026-01-31", "Orły", 1), one("2026-02-01", "Orły", 10),
                    one("2026-02-15", "Kruki", 100), one("2026-02-28", "Orły", 1000),
                    one("2026-03-01", "Orły", 10000), one("", "Orły", 100000)});
  }
  ASSERT_TRUE(writeChronicleSite(database).written);
  const std::string whole = TempFolder::read(folder.path() / "kronika.html");

  // February alone gives 10 + 100 + 1000 = 1110. From February on adds 10000 but never the undated
  // 100000. Against Orły drops only Kruki's 100, giving 111011. A damage of -1 marks a scope with
  // no siege, and so no members.
  const struct {
    ChronicleScope scope;
    const char* base;
    int damage;  // Ala's total in scope
  } cases[] = {
      {{"2026-02-01", "2026-02-28", ""}, "kronika_od-2026-02-01_do-2026-02-28", 1110},
      {{"2026-02-01", "", ""}, "kronika_od-2026-02-01", 11110},
      {{"", "2026-01-31", ""}, "kronika_do-2026-01-31", 1},
      {{"", "", "Orły"}, "kronika_przeciw-Orły", 111011},
      {{"2026-02-01", "2026-02-28", "Orły"}, "kronika_od-2026-02-01_do-2026-02-28_przeciw-Orły", 1010},
      {{"2026-05-01", "", ""}, "kronika_od-2026-05-01", -1},
  };
  for (const auto& c : cases) {
    const ChronicleSiteResult result = writeChronicleSite(database, c.scope);
    ASSERT_TRUE(result.written) << c.base << ": " << result.problem;
    EXPECT_EQ(result.page, folder.path() / (std::string(c.base) + ".html"));
    // Each campaign gets its own folder beside its own page and JSON.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / c.base)) << c.base;
    const auto members = membersOf(readJson(folder.path() / (std::string(c.base) + ".json")));
    if (c.damage < 0) {
      EXPECT_TRUE(members.empty()) << c.base;
      continue;
    }
    EXPECT_EQ(members.at("Ala")["razem"]["obrazenia"], c.damage) << c.base;
    // Against one enemy, the enemy's fighters are not the clan's members.
    EXPECT_EQ(members.count("Wróg"), c.scope.enemy.empty() ? 1u : 0u) << c.base;
  }
  // Writing campaigns leaves the whole chronicle's main page byte for byte as it was.
  EXPECT_EQ(TempFolder::read(folder.path() / "kronika.html"), whole);
}

TEST(ChronicleSiteTest, HostileNamesStayTextInPagesAndJson) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  const std::string nick = "<script>alert(1)</script>\"'&amp;";
  const std::string clan = "<img src=x onerror=alert(2)>";
  const std::string war = "w#1 ?%'";
  {
    TestChronicle db(database);
    // The second fighter's nick tries to climb out of the member pages' folder.
    TestSiege s = siege("2026-01-05", clan, "Orły", 0, {{nick, clan, 0, 5}, {"../../etc", "Orły", 1, 1}});
    s.location = "</td><script>";
    db.addWar(war, {s});
  }
  ASSERT_TRUE(writeChronicleSite(database).written);
  const auto files = TempFolder::readTree(folder.path());
  int pages = 0;
  for (const auto& [name, text] : files) {
    // Only the HTML pages are scanned; the JSON keeps names verbatim, which is checked below.
    if (!name.ends_with(".html")) continue;
    ++pages;
    EXPECT_EQ(text.find("<script>alert"), std::string::npos) << name;
    EXPECT_EQ(text.find("<img"), std::string::npos) << name;
    EXPECT_EQ(text.find("</td><script>"), std::string::npos) << name;
    // The nick's tail followed by "<" would mean the nick reached the page unescaped.
    EXPECT_EQ(text.find("\"'&amp;<"), std::string::npos) << name;
  }
  EXPECT_EQ(pages, 5);  // main, attendance, record, two members: nothing went astray
  // The slashes are replaced in the page name, so this page stays inside gracze.
  EXPECT_TRUE(files.count("kronika/gracze/.._.._etc.html"));
  // In the file name, "<", ">", "/" and the double quote become "_", while the single quote and
  // "&amp;" stay.
  const std::string member = files.at("kronika/gracze/_script_alert(1)__script__'&amp;.html");
  // In the text, each of < > " ' & is escaped, so the nick's own "&amp;" becomes "&amp;amp;".
  EXPECT_NE(member.find("&lt;script&gt;alert(1)&lt;/script&gt;&quot;&#39;&amp;amp;"), std::string::npos);
  // The war folder's name is percent-encoded in the link: "#" as %23, space as %20, "?" as %3F,
  // "%" as %25 and the quote as %27.
  EXPECT_NE(member.find("href='../../w%231%20%3F%25%27/oblegi_w#1 ?%&#39;/"), std::string::npos);
  const json chronicle = json::parse(files.at("kronika.json"));
  EXPECT_EQ(membersOf(chronicle).count(nick), 1u);
  // The JSON carries the raw war name, not an escaped one.
  EXPECT_EQ(chronicle["wojny"][0]["nazwa"], war);
}

TEST(ChronicleSiteTest, PageNamesNeverShareAFile) {
  TempFolder folder;
  const auto database = folder.path() / "kronika.sqlite";
  // These nicks differ only in case, hold characters a file name may not, use a reserved device
  // name, or are empty.
  const std::vector<std::string> nicks = {"Abc", "abc", "a?b", "a*b", "CON", ""};
  {
    TestChronicle db(database);
    std::vector<TestLine> lines;
    for (const std::string& nick : nicks) lines.push_back({nick, "Wilki", 0, 1});
    lines.push_back({"Obcy", "Orły", 1, 1});
    db.addWar("w", {siege("2026-01-05", "Wilki", "Orły", 0, lines)});
  }
  ASSERT_TRUE(writeChronicleSite(database).written);
  std::set<std::string> pages;
  const json chronicle = readJson(folder.path() / "kronika.json");
  for (const json& member : chronicle["gracze"]) {
    const std::string page = member["strona"];
    std::string lower = page;
    // Names are lower-cased before insertion, so two pages differing only in case count as a
    // clash, as they would on a case-insensitive file system.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(pages.insert(lower).second) << page;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / page)) << page;
  }
  // One page per nick, plus one for Obcy.
  EXPECT_EQ(pages.size(), nicks.size() + 1);
}

TEST(ChronicleSiteTest, RefusesWhatIsNoChronicleAndTouchesNothing) {
  TempFolder folder;
  // There is no database file at all.
  EXPECT_FALSE(writeChronicleSite(folder.path() / "kronika.sqlite").written);
  // This text is long enough that SQLite reads it and rejects it as a damaged database.
  folder.write("zly.sqlite", "to nie jest baza danych, tylko tekst o długości ponad stu bajtów, "
                             "żeby SQLite miało co czytać i uznało plik za uszkodzony.............");
  EXPECT_FALSE(writeChronicleSite(folder.path() / "zly.sqlite").written);
  {
    TestChronicle db(folder.path() / "nowsza.sqlite");
    // A schema version above what the reader knows must be refused, with a message naming a newer
    // program.
    db.exec("PRAGMA user_version = 99");
  }
  const ChronicleSiteResult newer = writeChronicleSite(folder.path() / "nowsza.sqlite");
  EXPECT_FALSE(newer.written);
  EXPECT_NE(newer.problem.find("nowszy program"), std::string::npos) << newer.problem;
  // None of these refusals left a main page behind.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kronika.html"));

  // A folder named like the chronicle's but not written by it (a war folder,
  // say) is never replaced.
  {
    TestChronicle db(folder.path() / "kronika.sqlite");
    db.addWar("w", {siege("2026-01-05", "A", "B", 0, {{"x", "A", 0, 1}, {"y", "B", 1, 1}})});
  }
  // This kronika folder lacks the chronicle's mark file, so it must be left untouched.
  folder.write("kronika/raport.htm", "raport");
  const ChronicleSiteResult refused = writeChronicleSite(folder.path() / "kronika.sqlite");
  EXPECT_FALSE(refused.written);
  EXPECT_EQ(TempFolder::read(folder.path() / "kronika" / "raport.htm"), "raport");
  // Once the foreign folder is gone, the next write creates the chronicle's own folder.
  std::filesystem::remove_all(folder.path() / "kronika");
  // Its own folder is replaced whole on the next write.
  ASSERT_TRUE(writeChronicleSite(folder.path() / "kronika.sqlite").written);
  // A stray page placed in the chronicle's own folder vanishes because the rewrite replaces the
  // whole folder.
  folder.write("kronika/gracze/stary.html", "stara strona");
  ASSERT_TRUE(writeChronicleSite(folder.path() / "kronika.sqlite").written);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "kronika" / "gracze" / "stary.html"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "kronika" / "gracze" / "x.html"));
  // The previous folder, set aside while the new one took its place, is gone.
  std::set<std::string> names;
  // No ".nowy" or ".stary" folder may remain beside the site after the swap.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"kronika", "kronika.html", "kronika.json",
                                          "kronika.sqlite", "nowsza.sqlite", "zly.sqlite"}));
}

// Every file of a folder, by its path relative to `root`, with its bytes.
std::map<std::string, std::string> filesUnder(const std::filesystem::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    // Generic relative paths use "/" on every platform, so maps built from separate folders
    // compare key by key.
    files[std::filesystem::relative(entry.path(), root).generic_string()] =
        TempFolder::read(entry.path());
  }
  return files;
}

TEST(ChronicleSiteTest, PagesWrittenOnSeveralThreadsEqualPagesWrittenOnOne) {
  std::map<unsigned, std::map<std::string, std::string>> sites;
  for (const unsigned threads : {1u, 2u, 7u}) {
    TempFolder folder;
    const auto database = folder.path() / "kronika.sqlite";
    {
      TestChronicle db(database);
      // Over 100 members cap the page threads at members/16 + 1, which is at least 7, so each
      // requested thread count is really used.
      fillArchive(db, {.wars = 2, .siegesPerWar = 30, .fightersPerSide = 5, .ownClans = 2,
                       .enemyClans = 6, .membersPerClan = 20, .spice = true});
    }
    // Written twice: the second time over the first one's folder.
    for (int pass = 0; pass < 2; ++pass) {
      // The second pass replaces the first pass's folder, taking the set-aside-and-remove path.
      const ChronicleSiteResult result = writeChronicleSite(database, {}, threads);
      ASSERT_TRUE(result.written) << result.problem;
      ASSERT_GT(result.members, 100);
    }
    // The database is removed, so only the written site is compared.
    std::filesystem::remove(database);
    sites[threads] = filesUnder(folder.path());
  }
  EXPECT_GT(sites[1].size(), 100u);
  // Byte-equal sites show that the thread count changes nothing written.
  EXPECT_EQ(sites[2], sites[1]);
  EXPECT_EQ(sites[7], sites[1]);
}

}  // namespace
}  // namespace obleg::chronicle
