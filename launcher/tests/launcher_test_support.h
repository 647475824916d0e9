// Helpers shared by the launcher's whole-program tests.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/http_test_server.h"
#include "support/temp_folder.h"

namespace obleg::launcher {

// Writes a file at an absolute path, creating its folders.
inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline TestHttpAnswer pageAnswer(std::string body,
                                 std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
  TestHttpAnswer answer;
  answer.body = std::move(body);
  answer.delay = delay;
  return answer;
}

inline TestHttpAnswer redirectAnswer(std::string location) {
  TestHttpAnswer answer;
  answer.status = 302;
  answer.location = std::move(location);
  return answer;
}

// A shell script standing in for one of the suite's programs: it writes its
// arguments, one a line, to `record`.
inline std::filesystem::path writeStandIn(const std::filesystem::path& script,
                                          const std::filesystem::path& record) {
  writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                record.string() + ".part'\nmv '" + record.string() + ".part' '" +
                                record.string() + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  return script;
}

// Waits up to `limit` for a file to appear; true when it did.
inline bool waitForFile(const std::filesystem::path& file,
                        std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!std::filesystem::exists(file)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

inline std::string examplePage(const std::string& name) {
  return TempFolder::read(std::filesystem::path(OBLEG_SOURCE_DIR) / "examples/reports" / name);
}

}  // namespace obleg::launcher
