#include "chronicle/site/chronicle_site.h"

#include <cstdio>
#include <string_view>
#include <system_error>

#include "chronicle/site/aliases.h"
#include "chronicle/site/chronicle_database.h"
#include "chronicle/site/chronicle_json.h"
#include "chronicle/site/chronicle_pages.h"
#include "chronicle/site/chronicle_view.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/guarded_file.h"

namespace obleg::chronicle {

namespace {

namespace fs = std::filesystem;

// Marks a folder as the chronicle's own, so that it may be replaced.
constexpr const char* kOwnMark = ".kronika";

bool writeFile(const fs::path& path, std::string_view text) {
  // Never through a link: in a shared archive one could be planted in the
  // place of a page to send its bytes elsewhere.
  std::FILE* file = platform::openForWriting(path, false);
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// A file replaced only once its new text is whole.
bool replaceFile(const fs::path& path, std::string_view text) {
  fs::path fresh = path;
  fresh += ".nowy";
  if (!writeFile(fresh, text)) {
    platform::removePath(fresh);
    return false;
  }
  std::error_code error;
  fs::rename(platform::systemPath(fresh), platform::systemPath(path), error);
  if (error) platform::removePath(fresh);
  return !error;
}

// A new folder beside `target` that no one else uses.
fs::path freshFolder(const fs::path& target) {
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = target;
    candidate += ".nowy" + std::to_string(n);
    std::error_code error;
    if (fs::create_directory(platform::systemPath(candidate), error)) return candidate;
  }
  return {};
}

void removeFolder(const fs::path& folder) {
  std::error_code error;
  fs::remove_all(platform::systemPath(folder), error);
}

}  // namespace

ChronicleSiteResult writeChronicleSite(const fs::path& database, const ChronicleScope& scope) {
  ChronicleSiteResult result;
  const fs::path place = database.parent_path().empty() ? fs::path(".") : database.parent_path();
  // One writer at a time, from reading to the last file: two runs of one
  // archive's wars finishing together would otherwise swap their folders into
  // each other's place, or the later one's pages be replaced by older ones.
  platform::FolderLock lock;
  if (!lock.take(place, [] {})) {
    result.problem = "Nie można zablokować folderu kroniki " + platform::utf8FromPath(place) + ".";
    return result;
  }
  ChronicleRead read = readChronicle(database);
  if (!read.data) {
    result.problem = read.problem;
    return result;
  }
  Aliases aliases = readAliases(place / "aliasy.txt");
  result.notes = std::move(aliases.problems);
  const ChronicleView view = buildView(*read.data, aliases, scope);
  result.sieges = view.siegeCount;
  result.members = static_cast<int64_t>(view.members.size());

  const std::string base = scope.baseName();
  const fs::path target = place / platform::pathFromUtf8(base);
  if (platform::pathExists(target) && !platform::isRegularFile(target / kOwnMark)) {
    result.problem = "Folder " + platform::utf8FromPath(target) +
                     " nie jest folderem kroniki; nie nadpisuję go. Usuń go lub przenieś.";
    return result;
  }
  const fs::path fresh = freshFolder(target);
  const std::string cannotWrite = "Nie można zapisać stron kroniki w " + platform::utf8FromPath(place) + ".";
  if (fresh.empty()) {
    result.problem = cannotWrite;
    return result;
  }
  const fs::path members = fresh / kMembersFolder;
  bool written = platform::createFolder(members) && writeFile(fresh / kOwnMark, "") &&
                 writeFile(fresh / kTableScript, tableScript()) &&
                 writeFile(fresh / kAttendancePage, attendancePage(view, base)) &&
                 writeFile(fresh / kRecordPage, recordPage(view, base));
  for (size_t m = 0; written && m < view.members.size(); ++m) {
    const Member& member = view.members[m];
    written = writeFile(members / platform::pathFromUtf8(member.pageName + ".html"),
                        memberPage(view, member, base));
  }
  if (written && platform::pathExists(target)) {
    removeFolder(target);
    written = !platform::pathExists(target);
  }
  if (written) {
    std::error_code error;
    fs::rename(platform::systemPath(fresh), platform::systemPath(target), error);
    written = !error;
  }
  if (!written) {
    removeFolder(fresh);
    result.problem = cannotWrite;
    return result;
  }
  const fs::path page = place / platform::pathFromUtf8(base + ".html");
  if (!replaceFile(place / platform::pathFromUtf8(base + ".json"), chronicleJson(view)) ||
      !replaceFile(page, mainPage(view, base))) {
    result.problem = cannotWrite;
    return result;
  }
  result.written = true;
  result.page = page;
  return result;
}

}  // namespace obleg::chronicle
