// The file-open dialog of Windows (comdlg32), asked for an existing file in an
// existing folder with one filter entry that lists every file.
#include "platform/window_file_chooser.h"

#include <windows.h>
#include <commdlg.h>

#include <filesystem>

#include "platform/file_system.h"

namespace obleg::platform {

namespace {

std::wstring wideFromUtf8(const std::string& text) { return pathFromUtf8(text).native(); }

// Windows cuts these texts at the sizes its dialog of old allowed.
constexpr size_t kTitleLimit = 31;
constexpr size_t kStartFolderLimit = 255;
constexpr DWORD kResultSize = 261;

}  // namespace

std::optional<std::string> chooseFileInWindow(const std::string& title) {
  std::wstring wideTitle = wideFromUtf8(title);
  if (wideTitle.size() > kTitleLimit) wideTitle.resize(kTitleLimit);
  std::wstring start = currentFolder().native();
  if (start.size() > kStartFolderLimit) start.clear();
  // Label and pattern, each ended by a NUL, and a second NUL after the last pair.
  // The pattern "*" lists every file: an empty one would end the list.
  const std::wstring filter = wideFromUtf8("Wszystkie pliki.") + L'\0' + L"*" + L'\0' + L'\0';
  std::wstring result(kResultSize, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = result.data();
  dialog.nMaxFile = kResultSize;
  dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  dialog.lpstrTitle = wideTitle.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
  // Cancelled and failed alike mean that no folder was chosen.
  if (!GetOpenFileNameW(&dialog)) return std::string();
  result.resize(result.find(L'\0'));
  return utf8FromPath(std::filesystem::path(result));
}

}  // namespace obleg::platform
