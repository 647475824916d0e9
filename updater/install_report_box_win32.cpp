#include "updater/install_report_box.h"

#include <windows.h>

#include <string>

#include "platform/wide_text.h"
#include "updater/update_window_layout.h"

namespace obleg::updater {

bool showInstallReport(bool installed, const std::string& message) {
  // The launcher starts the updater hidden, and the first window a process
  // shows takes the starter's "hidden": a window shown and hidden once at the
  // start takes it, so that the box itself appears.
  const HWND first = CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0,
                                     nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (first != nullptr) {
    ShowWindow(first, SW_HIDE);
    DestroyWindow(first);
  }
  const UINT style = MB_OK | MB_SETFOREGROUND | MB_TOPMOST |
                     (installed ? MB_ICONINFORMATION : MB_ICONWARNING);
  return MessageBoxW(nullptr, platform::wideFromUtf8(message).c_str(),
                     platform::wideFromUtf8(kUpdaterTitle).c_str(), style) != 0;
}

}  // namespace obleg::updater
