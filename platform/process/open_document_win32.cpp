#include "platform/process/open_document.h"

#include <objbase.h>
#include <windows.h>
#include <shellapi.h>

namespace obleg::platform {

bool openDocument(const std::filesystem::path& document) {
  // The shell may hand the file to an extension that needs COM on this
  // thread; a thread that has it already keeps its own.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // ShellExecuteW answers a value above 32 on success (an old convention).
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", document.c_str(), nullptr, nullptr,
                                         SW_SHOWNORMAL);
  if (SUCCEEDED(com)) CoUninitialize();
  return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace obleg::platform
