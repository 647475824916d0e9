// Whether a downloaded release file is authentic: its signature is read,
// checked against the release key, and its trusted comment must name this
// release and this file ("version:0.25 file:oblegstat"), so that an old
// signed release cannot be replayed and no file can stand in for another.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "updater/minisign_format.h"

namespace obleg::updater {

enum class FileCheck {
  verified,
  missingFile,
  missingSignature,
  malformedSignature,
  otherKey,
  unsupportedAlgorithm,
  badSignature,
  badTrustedComment,
  otherRelease,  // validly signed, but for another version or another file
};

// The trusted comment a release file carries.
std::string releaseComment(std::string_view version, std::string_view fileName);

FileCheck checkReleaseFile(const std::filesystem::path& file,
                           const std::filesystem::path& signatureFile, const MinisignPublicKey& key,
                           std::string_view version, std::string_view fileName);

// Why a file was refused, in Polish, for the user's message.
std::string describe(FileCheck check);

}  // namespace obleg::updater
