// Writes the chronicle's site beside its database, from the database alone:
// BASE.html, the folder BASE/ of pages and BASE.json, where BASE is
// "kronika" for the whole chronicle and names the campaign otherwise. The
// analyzer calls it after recording a war; oblegkronika calls it on demand.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "chronicle/site/chronicle_scope.h"

namespace obleg::chronicle {

struct ChronicleSiteResult {
  bool written = false;
  std::filesystem::path page;      // BASE.html, when written
  std::string problem;             // Polish, for the console, when not written
  std::vector<std::string> notes;  // Polish lines for the console (aliases skipped)
  int64_t sieges = 0;              // sieges in scope
  int64_t members = 0;
};

// `database` is the chronicle's file (kronika.sqlite); the site and
// aliasy.txt lie in its folder. The folder BASE/ is replaced whole, so a page
// of a player merged away by an alias does not stay behind; a BASE/ that this
// function did not write is never removed (the result says so instead).
// The member pages are written on `threads` threads, 0 meaning one per usable
// core; the bytes written do not depend on it.
ChronicleSiteResult writeChronicleSite(const std::filesystem::path& database,
                                       const ChronicleScope& scope = {}, unsigned threads = 0);

}  // namespace obleg::chronicle
