// Where a fighter's page lives. A nick is report text and may hold anything;
// it is mapped to a plain file name, the same on Linux and Windows, so that
// no nick can write outside the fighter-page folder or name a device. Links
// use the same mapped name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "analyzer/base/output_set.h"

namespace obleg::analyzer {

// The page's file name without ".html", as UTF-8, from the held nick: each of
// \ / : * ? " < > | and every control code below 0x20 becomes "_"; a nick made
// only of dots gets one "_" per dot; a nick whose part before its first dot
// (trailing blanks aside) is a Windows device name (CON, PRN, AUX, NUL,
// COM1-COM9, LPT1-LPT9, any case) gets "_" after that part. An empty nick gets
// "_" followed by its race index + 1, so that empty nicks of different
// identities (nick and race) do not share a page.
std::string fighterPageName(std::string_view nick, int race = -1);
// fighter folder / fighterPageName + ".html"
std::filesystem::path fighterPagePath(const OutputSet& outputs, std::string_view nick,
                                      int race = -1);
// The link to the page from the summary page: "gracze_" + run name + "/" +
// the percent-encoded file name + ".html".
std::string fighterPageHref(const OutputSet& outputs, std::string_view nick, int race);
// The visible text of a link to the page: the nick as page text, or for an
// empty nick "(bez nicku " + its race index + 1 + ")".
std::string fighterLinkText(std::string_view nick, int race);

}  // namespace obleg::analyzer
