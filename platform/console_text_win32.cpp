#include "platform/console_text.h"
#include "platform/wide_text.h"

#include <windows.h>

#include <iostream>
#include <string>

namespace obleg::platform {

namespace {

// The console behind std::cout or std::cerr; nullptr when the stream is
// another one, or redirected to a file or a pipe.
HANDLE consoleBehind(const std::ostream& out) {
  DWORD which;
  if (&out == &std::cout) {
    which = STD_OUTPUT_HANDLE;
  } else if (&out == &std::cerr) {
    which = STD_ERROR_HANDLE;
  } else {
    return nullptr;
  }
  HANDLE handle = GetStdHandle(which);
  DWORD mode;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) {
    return nullptr;
  }
  return handle;
}


}  // namespace

void writeConsoleText(std::ostream& out, std::string_view utf8) {
  HANDLE console = consoleBehind(out);
  if (console == nullptr) {
    out << utf8;
    return;
  }
  out.flush();  // text written to the stream before keeps its place
  const std::wstring wide = wideFromUtf8(utf8);
  const wchar_t* rest = wide.data();
  size_t left = wide.size();
  while (left > 0) {
    // A console takes a limited amount per call: long text goes in parts.
    const DWORD part = static_cast<DWORD>(left < 8192 ? left : 8192);
    DWORD written = 0;
    if (!WriteConsoleW(console, rest, part, &written, nullptr) || written == 0) {
      out.setstate(std::ios::badbit);  // as a stream that cannot write says
      return;
    }
    rest += written;
    left -= written;
  }
}

}  // namespace obleg::platform
