// The chronicle's HTML pages, as text, from a view: the main page (wars and
// members), one page per member, attendance and the clans' record. UTF-8,
// self-contained (style and script inline), links relative, nothing fetched.
#pragma once

#include <string>

#include "chronicle/site/chronicle_view.h"

namespace obleg::chronicle {

// Where the site of a scope lies beside the database: BASE.html, the folder
// BASE/ with obecnosc.html, bilans.html, gracze/NAME.html and the table
// script every page loads, and BASE.json.
inline constexpr const char* kMembersFolder = "gracze";
inline constexpr const char* kAttendancePage = "obecnosc.html";
inline constexpr const char* kRecordPage = "bilans.html";
inline constexpr const char* kTableScript = "tabele.js";
// The ids of the tables the summary's script gives a filter box to.
inline constexpr const char* kMembersTableId = "czlonkowieKroniki";
inline constexpr const char* kRecordTableId = "bilansKlanow";

// The tables' script: the ids of the tables that get a filter box, then the
// summary's script. A file of its own, loaded from the disk like the pages.
std::string tableScript();

std::string mainPage(const ChronicleView& view, const std::string& base);
std::string memberPage(const ChronicleView& view, const Member& member, const std::string& base);
std::string attendancePage(const ChronicleView& view, const std::string& base);
std::string recordPage(const ChronicleView& view, const std::string& base);

}  // namespace obleg::chronicle
