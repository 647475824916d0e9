// The version a program of the suite reports, read from its file without
// running it: every program carries the text "@(#)oblegstat-suite VERSION"
// followed by a NUL (platform/suite_version.h), the same text its --version
// prints. The updater reads it from the installed programs, so that a
// finished update is never offered again, and from a downloaded release, so
// that programs older than the release's version are never installed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "updater/release_files.h"

namespace obleg::updater {

// The version the bytes of one program carry; nullopt when they carry none,
// or two that differ.
std::optional<std::string> versionMarkIn(std::string_view programBytes);

// The version mark of the program file; nullopt when it cannot be read or
// carries none.
std::optional<std::string> programVersion(const std::filesystem::path& program);

// The oldest version the release's programs installed in `folder` report;
// nullopt when none of them reports one (missing, or from before the mark).
std::optional<float> installedSuiteVersion(const std::filesystem::path& folder,
                                           const ReleaseLayout& layout);

}  // namespace obleg::updater
