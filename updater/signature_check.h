// Checking a minisign signature with libsodium: the Ed25519 signature over
// the file's BLAKE2b-512 hash, made by the expected key, and the global
// signature that ties the trusted comment to it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "updater/minisign_format.h"

namespace obleg::updater {

using FileHash = std::array<std::uint8_t, 64>;

enum class SignatureVerdict {
  valid,
  otherKey,              // signed by a key other than the release key
  unsupportedAlgorithm,  // legacy "Ed" signatures are not accepted
  badSignature,          // the file is not the one that was signed
  badTrustedComment,     // the trusted comment was altered
};

FileHash hashBytes(std::string_view bytes);
// BLAKE2b-512 of a file's bytes; nullopt when it cannot be read.
std::optional<FileHash> hashFile(const std::filesystem::path& file);

SignatureVerdict verifySignature(const FileHash& fileHash, const MinisignSignature& signature,
                                 const MinisignPublicKey& key);

}  // namespace obleg::updater
