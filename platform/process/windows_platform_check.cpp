// Checks the platform layer where only Windows (or wine) can: starting child
// programs, their arguments, output and exit codes, ending one, downloading
// over HTTP, the user data folder and opening a document. Started with
// "check", it starts copies of itself in the other modes below as children.
// Prints one line per check ("ok" or "FAIL") and ends with 1 when any failed.
//   windows_platform_check check <base URL of a loopback server> <its folder>
//                                <base URL of the same over https>
// The served folder must hold small.bin, other.bin, big.bin (more than
// 100 000 bytes) and sub/index.html. The https server shows a certificate
// that Windows does not trust.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "platform/http/http_download.h"
#include "platform/process/child_process.h"
#include "platform/process/open_document.h"
#include "platform/spool_file.h"
#include "platform/user_folders.h"

namespace {

namespace fs = std::filesystem;
using obleg::platform::ChildProcess;
using obleg::platform::pathFromUtf8;
using obleg::platform::utf8FromPath;

constexpr char kUsage[] =
    "usage: windows_platform_check check <http base URL> <served folder> <https base URL>\n";

// The arguments as this program received them, split by CommandLineToArgvW
// (the program name first).
std::vector<std::string> receivedArguments() {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 0; i < count; ++i) args.push_back(utf8FromPath(fs::path(wide[i])));
  LocalFree(wide);
  return args;
}

fs::path ownPath() {
  std::wstring self(32768, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
  self.resize(length);
  return fs::path(self);
}

void writeOut(const std::string& bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

// The child modes: each shows the parent one thing through its output or
// its exit code.
int runChildMode(const std::vector<std::string>& args) {
  // Bytes as written, without the C runtime's CR before each new line.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  const std::string& mode = args[1];
  if (mode == "echo-args") {
    // Every argument after the mode, each ended by a NUL byte: a new line or
    // a blank inside one shows as it is.
    for (size_t i = 2; i < args.size(); ++i) {
      writeOut(args[i]);
      std::fputc('\0', stdout);
    }
    return static_cast<int>(args.size() - 2);
  }
  if (mode == "where") {
    writeOut(utf8FromPath(obleg::platform::currentFolder()) + "\n" +
             utf8FromPath(obleg::platform::programFolder()) + "\n");
    return 0;
  }
  if (mode == "both") {
    writeOut("na wyjście\n");
    std::fflush(stdout);
    std::fputs("na błędy\n", stderr);
    return 7;
  }
  if (mode == "stdin") {
    size_t bytes = 0;
    char buffer[256];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0;) bytes += got;
    writeOut(std::to_string(bytes));
    return 0;
  }
  if (mode == "flood") {
    // Far more than a pipe holds: the parent must keep reading for the
    // child to end.
    const std::string line(999, 'x');
    for (int i = 0; i < 2000; ++i) writeOut(line + "\n");
    return 0;
  }
  if (mode == "sleep") {
    Sleep(60000);
    return 0;
  }
  if (mode == "exit" && args.size() > 2) return std::stoi(args[2]);
  if (mode == "touch" && args.size() > 2) {
    std::FILE* file = obleg::platform::openFile(pathFromUtf8(args[2]), "wb");
    if (file != nullptr) std::fclose(file);
    return 0;
  }
  return 100;
}

class Checks {
 public:
  void expect(bool ok, const std::string& what) {
    writeOut((ok ? "ok   " : "FAIL ") + what + "\n");
    std::fflush(stdout);
    if (!ok) ++failures_;
  }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};

// Every byte a mismatch may hide, shown so that a console keeps it legible.
std::string visible(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '|') {
      char code[8];
      std::snprintf(code, sizeof code, "<%02x>", byte);
      shown += code;
    } else {
      shown += c;
    }
  }
  return shown;
}

struct Run {
  bool started = false;
  std::string output;
  int exitCode = -1;
};

// Starts the program with its output captured and reads it, polling without
// blocking, until the pipe ends; then waits for the exit code.
Run runCaptured(const fs::path& program, const std::vector<std::string>& args,
                const fs::path& folder = {}) {
  Run run;
  std::optional<ChildProcess> child = ChildProcess::start(program, args, {true, folder});
  if (!child) return run;
  run.started = true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (child->outputOpen() && std::chrono::steady_clock::now() < deadline) {
    run.output += child->readAvailableOutput();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.exitCode = child->waitForExit();
  return run;
}

bool waitForFile(const fs::path& file) {
  std::error_code error;
  for (int i = 0; i < 300; ++i) {
    if (fs::exists(file, error)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The arguments that a naive quoting would split, join or change.
const std::vector<std::string> kTrickyArguments = {
    "t1",
    "C:\\Raporty żółć\\wojna & pokój\\",
    "C:\\Moje raporty\\",
    "C:\\a b\\\\",
    "say \"hi\" & exit",
    "\\\"",
    "\"",
    "",
    "   ",
    "50% %PATH% ^& | < > !x!",
    "\\\\serwer\\udział\\",
    "wiersz\ndrugi\ttab",
    "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ",
};

void checkArguments(Checks& checks, const fs::path& program, const std::string& label) {
  std::vector<std::string> args = {"echo-args"};
  args.insert(args.end(), kTrickyArguments.begin(), kTrickyArguments.end());
  const Run run = runCaptured(program, args);
  checks.expect(run.started, label + ": started");
  std::string expected;
  for (const std::string& arg : kTrickyArguments) expected += arg + '\0';
  checks.expect(run.output == expected,
                label + ": every argument arrives whole\n     got      " + visible(run.output) +
                    "\n     expected " + visible(expected));
  checks.expect(run.exitCode == static_cast<int>(kTrickyArguments.size()),
                label + ": exit code " + std::to_string(run.exitCode));
}

void checkProcesses(Checks& checks, const fs::path& self, const fs::path& scratch) {
  checkArguments(checks, self, "arguments");

  // The same from a program whose path has blanks and Polish letters.
  const fs::path copyFolder = scratch / pathFromUtf8("Programy żółć & 100%");
  fs::create_directories(copyFolder);
  const fs::path copy = copyFolder / pathFromUtf8("sprawdź kopię.exe");
  std::error_code error;
  fs::copy_file(self, copy, error);
  checks.expect(!error, "a copy of the check program in " + utf8FromPath(copyFolder));
  checkArguments(checks, copy, "arguments to a program under a Polish path");

  const fs::path workFolder = scratch / pathFromUtf8("Raporty żółć (2)");
  fs::create_directories(workFolder);
  const Run where = runCaptured(copy, {"where"}, workFolder);
  checks.expect(where.output == utf8FromPath(workFolder) + "\n" + utf8FromPath(copyFolder) + "\n",
                "working folder and program folder with Polish letters: " + visible(where.output));

  const Run both = runCaptured(self, {"both"});
  checks.expect(both.output == "na wyjście\nna błędy\n" && both.exitCode == 7,
                "standard output and error through one pipe, exit code 7: [" +
                    visible(both.output) + "] " + std::to_string(both.exitCode));

  const Run input = runCaptured(self, {"stdin"});
  checks.expect(input.output == "0", "standard input is empty: " + visible(input.output));

  const Run flood = runCaptured(self, {"flood"});
  checks.expect(flood.output.size() == 2000u * 1000u && flood.exitCode == 0,
                "2 MB of output read through the pipe: " + std::to_string(flood.output.size()) +
                    " bytes");

  for (const int code : {0, 3, 255, 300}) {
    const Run run = runCaptured(self, {"exit", std::to_string(code)});
    checks.expect(run.exitCode == code, "exit code " + std::to_string(code) + " seen as " +
                                            std::to_string(run.exitCode));
  }

  {
    std::optional<ChildProcess> child = ChildProcess::start(self, {"sleep"}, {true, {}});
    checks.expect(child.has_value(), "a sleeping child started");
    if (child) {
      Sleep(200);
      checks.expect(!child->exitCodeIfEnded().has_value(), "a sleeping child is running");
      checks.expect(child->readAvailableOutput().empty() && child->outputOpen(),
                    "reading a silent child's pipe returns at once");
      checks.expect(child->terminate(), "terminate() reaches it");
      const int code = child->waitForExit();
      checks.expect(code == obleg::platform::kTerminatedExitCode,
                    "a terminated child ends with " + std::to_string(code));
      checks.expect(!child->terminate(), "terminate() after the end does nothing");
      // The system closes the ended child's handles soon after its end.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (child->outputOpen() && std::chrono::steady_clock::now() < deadline) {
        child->readAvailableOutput();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      checks.expect(!child->outputOpen(), "its pipe ends with it");
    }
  }

  checks.expect(!ChildProcess::start(scratch / "brak.exe", {}).has_value(),
                "a missing program does not start");
  checks.expect(!obleg::platform::startDetached(scratch / "brak.exe", {}),
                "a missing program does not start detached");

  const fs::path marker = scratch / pathFromUtf8("znacznik żółć.txt");
  checks.expect(obleg::platform::startDetached(self, {"touch", utf8FromPath(marker)}),
                "a detached child started");
  checks.expect(waitForFile(marker), "the detached child ran with its argument");
}

void checkDownloads(Checks& checks, const std::string& base, const fs::path& served,
                    const std::string& httpsBase, const fs::path& scratch) {
  using obleg::platform::DownloadStatus;
  using obleg::platform::downloadToFile;
  const fs::path folder = scratch / pathFromUtf8("Pobrane żółć");
  fs::create_directories(folder);
  const fs::path target = folder / pathFromUtf8("raport ąę.bin");
  const obleg::platform::DownloadLimits limits{5, 30, 100000, 5};
  auto read = [](const fs::path& file) {
    return obleg::platform::readWholeFile(file).value_or("<missing>");
  };

  auto result = downloadToFile(base + "small.bin", target, limits);
  checks.expect(result.ok() && read(target) == read(served / "small.bin"),
                "a download into a Polish path: " + result.detail);
  result = downloadToFile(base + "other.bin", target, limits);
  checks.expect(result.ok() && read(target) == read(served / "other.bin"),
                "a second download replaces the file: " + result.detail);
  const std::string kept = read(target);

  result = downloadToFile(base + "big.bin", target, limits);
  checks.expect(result.status == DownloadStatus::tooLarge,
                "an answer above the size cap is refused: " + result.detail);
  checks.expect(read(target) == kept, "the earlier file stays as it was");

  const fs::path fresh = folder / "nowy.bin";
  result = downloadToFile(base + "big.bin", fresh, limits);
  checks.expect(result.status == DownloadStatus::tooLarge && !fs::exists(fresh),
                "a refused download leaves no file");
  result = downloadToFile(base + "not-http", fresh, limits);
  checks.expect(result.status == DownloadStatus::notHttpAnswer && !fs::exists(fresh),
                "an answer that is not HTTP is named so and leaves no file: " + result.detail);
  result = downloadToFile(base + "brak.bin", fresh, limits);
  checks.expect(result.status == DownloadStatus::httpError && result.httpStatus == 404 &&
                    !fs::exists(fresh),
                "a missing page is an HTTP error and leaves no file: " + result.detail);
  for (const std::string url : {"ftp://127.0.0.1/small.bin", "file:///C:/windows/win.ini"}) {
    result = downloadToFile(url, fresh, limits);
    checks.expect(result.status == DownloadStatus::notHttp && !fs::exists(fresh),
                  "refused without a connection: " + url);
  }
  result = downloadToFile(base + "sub", fresh, limits);
  checks.expect(result.ok() && read(fresh) == read(served / "sub" / "index.html"),
                "a redirect is followed: " + result.detail);

  // Windows' Schannel refuses a certificate no authority signed. Wine's
  // accepts it (it does not check certificates): there the download must at
  // least arrive intact through the TLS connection.
  const fs::path secure = folder / "tls.bin";
  result = downloadToFile(httpsBase + "small.bin", secure, limits);
  if (result.ok()) {
    checks.expect(read(secure) == read(served / "small.bin"),
                  "https through Schannel (NOTE: the untrusted certificate was accepted)");
    fs::remove(secure);
  } else {
    checks.expect(result.status == DownloadStatus::failed && !fs::exists(secure) &&
                      result.detail.find("SEC_E_UNTRUSTED_ROOT") != std::string::npos,
                  "https with an untrusted certificate is refused: " + result.detail);
  }

  const std::vector<std::string> names =
      obleg::platform::listFileNames(folder).value_or(std::vector<std::string>{"(no listing)"});
  std::string listed;
  for (const std::string& name : names) listed += name + " ";
  checks.expect(names == std::vector<std::string>{"nowy.bin", "raport ąę.bin"},
                "no temporary file is left: " + listed);
}

void checkFolders(Checks& checks, const fs::path& self, const fs::path& scratch) {
  checks.expect(obleg::platform::programFolder() == self.parent_path(),
                "programFolder() is the program's own");
  const fs::path data = scratch / pathFromUtf8("Dane lokalne żółć");
  SetEnvironmentVariableW(L"LOCALAPPDATA", data.c_str());
  _wputenv_s(L"LOCALAPPDATA", data.c_str());
  const fs::path user = obleg::platform::userDataFolder();
  checks.expect(user == data / "raportownik",
                "userDataFolder() is %LOCALAPPDATA%\\raportownik: " + utf8FromPath(user));
  checks.expect(!obleg::platform::canWriteInto(user), "a missing folder cannot be written into");
  fs::create_directories(user);
  checks.expect(obleg::platform::canWriteInto(user), "the user data folder can be written into");
  checks.expect(obleg::platform::listFileNames(user) == std::vector<std::string>{},
                "the probe leaves nothing behind");
}

void checkOpenDocument(Checks& checks, const fs::path& scratch) {
  // The shell's "open" for a batch file runs it: proof that the document
  // reached the shell whole, blanks and Polish letters in its path.
  const fs::path folder = scratch / pathFromUtf8("Strona żółć & co");
  fs::create_directories(folder);
  const fs::path script = folder / "otworz.cmd";
  std::FILE* file = obleg::platform::openFile(script, "wb");
  if (file != nullptr) {
    std::fputs("@echo otwarte> \"%~dp0otwarte.txt\"\r\n", file);
    std::fclose(file);
  }
  checks.expect(obleg::platform::openDocument(script), "openDocument() hands the file to the shell");
  checks.expect(waitForFile(folder / "otwarte.txt"), "the shell opened it");
  checks.expect(!obleg::platform::openDocument(folder / "brak.htm"),
                "openDocument() of a missing file fails");
  // The shell's command interpreter may still hold the folder for a moment
  // after writing its file; the scratch folder is removed only once it has let go.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::error_code error;
    fs::remove_all(folder, error);
    if (!fs::exists(folder, error)) break;
    Sleep(100);
  }
}

// Paths past the plain 260-character limit, named absolutely and relative to
// the current folder: every file-system call of the platform layer works
// there, and a folder that cannot be listed is told from an empty one.
void checkLongPaths(Checks& checks, const std::string& base, const fs::path& scratch) {
  namespace platform = obleg::platform;
  const std::string part = "długi katalog żółć " + std::string(40, 'x');
  fs::path relative = pathFromUtf8("długie");
  for (int i = 0; i < 5; ++i) relative /= pathFromUtf8(part + std::to_string(i));
  const fs::path deep = scratch / relative;
  checks.expect(deep.native().size() > 300 && platform::createFolders(deep) &&
                    platform::isFolder(deep),
                "a folder at " + std::to_string(deep.native().size()) + " characters is made");
  const fs::path file = deep / pathFromUtf8("raport ąę.htm");
  const std::string text = "treść";
  std::FILE* out = platform::openFile(file, "wb");
  if (out != nullptr) {
    std::fputs(text.c_str(), out);
    std::fclose(out);
  }
  checks.expect(out != nullptr && platform::readWholeFile(file) == text &&
                    platform::fileSize(file) == std::uintmax_t{text.size()} && platform::isRegularFile(file) &&
                    !platform::isFolder(file),
                "a file there is written, read and measured");
  const std::optional<std::chrono::seconds> age = platform::timeSinceWritten(file);
  checks.expect(platform::pathExists(file) && platform::pathExists(deep) &&
                    !platform::pathExists(deep / "brak") && platform::isProgramFile(file) &&
                    platform::markAsProgram(file) && !platform::markAsProgram(deep / "brak") &&
                    age && age->count() > -60 && age->count() < 60 &&
                    !platform::timeSinceWritten(deep / "brak"),
                "there a file is found, taken for a program and dated");
  platform::createFolder(deep / "sub");
  const auto entries = platform::listFolder(deep);
  checks.expect(entries && entries->size() == 2 &&
                    platform::listFileNames(deep) == std::vector<std::string>{"raport ąę.htm"},
                "the long folder is listed: a file and a folder");

  // Relative to the current folder, which is short.
  const fs::path here = fs::current_path();
  fs::current_path(scratch);
  checks.expect(platform::isRegularFile(relative / pathFromUtf8("raport ąę.htm")) &&
                    platform::listFileNames(relative).value_or(std::vector<std::string>{}).size() == 1,
                "the same, named relative to the current folder");
  fs::current_path(here);

  const fs::path copy = deep / "kopia.htm";
  checks.expect(platform::copyFileReplacing(file, copy) && platform::copyFileReplacing(file, copy) &&
                    platform::copyFileReplacing(file, file) && platform::readWholeFile(copy) == text,
                "a copy there replaces its target, and a copy onto itself keeps the file");
  checks.expect(platform::canWriteInto(deep), "the long folder can be written into");
  // A program there, or a working folder there, is started as at a short
  // path, or refused: never reported started without running.
  const fs::path program = deep / "kopia.exe";
  checks.expect(platform::copyFileReplacing(ownPath(), program), "a program copied there");
  const Run fromLong = runCaptured(program, {"where"});
  std::printf("     (a program at %zu characters: %s)\n", program.native().size(),
              fromLong.started ? "started" : "refused");
  checks.expect(!fromLong.started || fromLong.output == utf8FromPath(fs::current_path()) + "\n" +
                                                           utf8FromPath(deep) + "\n",
                "a program at a long path runs or is refused: " + visible(fromLong.output));
  checks.expect(!runCaptured(ownPath(), {"where"}, deep).started,
                "a working folder at a long path is refused");
  platform::SpoolFile spool;
  std::uint64_t offset = 0;
  char back[3] = {};
  checks.expect(spool.create(deep) && spool.append({"abc"}, offset) && spool.read(offset, 3, back) &&
                    std::string(back, 3) == "abc",
                "a scratch file there");
  spool.close();
  const auto result = platform::downloadToFile(base + "small.bin", deep / "pobrany.bin",
                                               platform::DownloadLimits{5, 30, 100000, 5});
  checks.expect(result.ok() && platform::isRegularFile(deep / "pobrany.bin"),
                "a download there: " + result.detail);
  checks.expect(platform::emptyFolder(deep).empty() &&
                    platform::listFileNames(deep) == std::vector<std::string>{},
                "its files are deleted");

  checks.expect(!platform::listFolder(deep / "brak") && !platform::listFileNames(file),
                "a missing long folder, or a file, cannot be listed");
  // A name longer than any file system takes (255 characters).
  const fs::path tooLong = deep / std::string(300, 'y');
  checks.expect(!platform::listFolder(tooLong) && !platform::createFolder(tooLong) &&
                    !platform::openFile(tooLong, "wb"),
                "a path the system cannot take is neither listed, made nor opened");
  bool removed = platform::removePath(deep / "sub");
  for (fs::path folder = deep; folder != scratch; folder = folder.parent_path()) {
    removed = platform::removePath(folder) && removed;
  }
  checks.expect(removed && !platform::isFolder(scratch / pathFromUtf8("długie")),
                "the long folders are removed");
}

// A folder and everything in it, through the platform layer (std::filesystem's
// remove_all stops at 260 characters).
void removeTree(const fs::path& folder) {
  for (const auto& entry : obleg::platform::listFolder(folder).value_or(
           std::vector<obleg::platform::FolderEntry>{})) {
    const fs::path path = folder / pathFromUtf8(entry.name);
    if (entry.folder) {
      removeTree(path);
    } else {
      obleg::platform::removePath(path);
    }
  }
  obleg::platform::removePath(folder);
}

int runChecks(const std::vector<std::string>& args) {
  if (args.size() != 5) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const fs::path self = ownPath();
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  const fs::path scratch =
      fs::path(temp) / pathFromUtf8("sprawdzenie żółć " + std::to_string(GetCurrentProcessId()));
  removeTree(scratch);  // wine gives out the same process ids run after run
  fs::create_directories(scratch);

  Checks checks;
  checkProcesses(checks, self, scratch);
  checkDownloads(checks, args[2], pathFromUtf8(args[3]), args[4], scratch);
  checkFolders(checks, self, scratch);
  checkLongPaths(checks, args[2], scratch);
  checkOpenDocument(checks, scratch);

  removeTree(scratch);
  writeOut(checks.failures() == 0 ? "all checks passed\n"
                                  : std::to_string(checks.failures()) + " checks failed\n");
  return checks.failures() == 0 ? 0 : 1;
}

}  // namespace

int main() {
  const std::vector<std::string> args = receivedArguments();
  if (args.size() >= 2 && args[1] == "check") return runChecks(args);
  if (args.size() >= 2) return runChildMode(args);
  std::fputs(kUsage, stderr);
  return 2;
}
