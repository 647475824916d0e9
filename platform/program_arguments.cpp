#include "platform/program_arguments.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

#include "platform/file_system.h"
#endif

namespace obleg::platform {

#ifdef _WIN32

std::vector<std::string> programArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) args.push_back(utf8FromPath(std::filesystem::path(wide[i])));
  LocalFree(wide);
  return args;
}

namespace {
UINT previousOutputCodePage = 0;
UINT previousInputCodePage = 0;
}  // namespace

void useUtf8Console() {
  // The console window outlives the program: the code pages it had come back
  // at the end, so that the next program in it is not surprised.
  previousOutputCodePage = GetConsoleOutputCP();
  previousInputCodePage = GetConsoleCP();
  if (previousOutputCodePage == 0) return;  // no console: output goes to a file or pipe
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  std::atexit([] {
    std::fflush(nullptr);  // text still buffered is shown in UTF-8 too
    SetConsoleOutputCP(previousOutputCodePage);
    SetConsoleCP(previousInputCodePage);
  });
}

#else

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

void useUtf8Console() {}

#endif

}  // namespace obleg::platform
