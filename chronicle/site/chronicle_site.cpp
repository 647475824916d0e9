#include "chronicle/site/chronicle_site.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "chronicle/site/aliases.h"
#include "chronicle/site/chronicle_database.h"
#include "chronicle/site/chronicle_json.h"
#include "chronicle/site/chronicle_pages.h"
#include "chronicle/site/chronicle_view.h"
#include "platform/cores.h"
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

// Runs `work` on up to `threads` threads (this one among them); a thread
// that cannot be started leaves its share to the others.
template <typename Work>
void onThreads(unsigned threads, const Work& work) {
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

// A folder's files, the bulk of them in the member pages' folder, are removed
// on several threads first; what is left (folders, a stray name) then goes the
// ordinary way.
void removeFolder(const fs::path& folder, unsigned threads) {
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::directory_iterator entry(platform::systemPath(folder / kMembersFolder), error), end;
       !error && entry != end; entry.increment(error)) {
    files.push_back(entry->path());
  }
  std::atomic<size_t> next{0};
  onThreads(static_cast<unsigned>(std::min<size_t>(threads, files.size() / 64 + 1)), [&] {
    for (size_t f = next++; f < files.size(); f = next++) {
      std::error_code ignored;
      fs::remove(files[f], ignored);
    }
  });
  fs::remove_all(platform::systemPath(folder), error);
}

// A name beside `target` that nothing holds yet, to set the previous folder
// aside under while the new one takes its place.
fs::path asideName(const fs::path& target) {
  for (int n = 0; n < 1000; ++n) {
    fs::path candidate = target;
    candidate += ".stary" + std::to_string(n);
    if (!platform::pathExists(candidate) && !platform::isLink(candidate)) return candidate;
  }
  return {};
}

// The member pages, on `threads` threads, each taking the next page not yet
// taken. False when a page could not be written.
bool writeMemberPages(const ChronicleView& view, const fs::path& members, const std::string& base,
                      unsigned threads) {
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  onThreads(static_cast<unsigned>(std::min<size_t>(threads, view.members.size() / 16 + 1)), [&] {
    for (size_t m = next++; m < view.members.size() && !failed; m = next++) {
      const Member& member = view.members[m];
      if (!writeFile(members / platform::pathFromUtf8(member.pageName + ".html"),
                     memberPage(view, member, base))) {
        failed = true;
      }
    }
  });
  return !failed;
}

}  // namespace

ChronicleSiteResult writeChronicleSite(const fs::path& database, const ChronicleScope& scope,
                                       unsigned threads) {
  ChronicleSiteResult result;
  if (threads == 0) threads = std::max(1u, platform::usableCores());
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
  written = written && writeMemberPages(view, members, base, threads);
  // The previous folder is set aside and the new one renamed into its place
  // at once, so the chronicle is without its folder only between two
  // renames; the old pages are removed after, while the main page is written.
  fs::path aside;
  if (written && platform::pathExists(target)) {
    aside = asideName(target);
    std::error_code error;
    if (!aside.empty()) fs::rename(platform::systemPath(target), platform::systemPath(aside), error);
    written = !aside.empty() && !error;
  }
  if (written) {
    std::error_code error;
    fs::rename(platform::systemPath(fresh), platform::systemPath(target), error);
    written = !error;
    if (error && !aside.empty()) {
      fs::rename(platform::systemPath(aside), platform::systemPath(target), error);
      aside.clear();
    }
  }
  if (!written) {
    removeFolder(fresh, threads);
    result.problem = cannotWrite;
    return result;
  }
  std::thread remover;
  if (!aside.empty()) {
    try {
      remover = std::thread([&aside, threads] { removeFolder(aside, threads); });
    } catch (const std::system_error&) {
      removeFolder(aside, threads);
    }
  }
  struct Joined {
    std::thread& thread;
    ~Joined() {
      if (thread.joinable()) thread.join();
    }
  } joined{remover};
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
