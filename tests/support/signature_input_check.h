// One input of the signature fuzz target: a signature text, a file and (when
// the flag byte's bit 0 is set) a public key text, separated by "\n%%%\n",
// through the parsers, the verification and the release check on files.
// Checked against the test key pair of tests/fixtures/minisign: whatever
// verifies is a real signature by the key (Ed25519 signing is deterministic,
// so it is exactly the one the secret key makes), with the trusted comment it
// signs; and a real one is always accepted. With a key of the input's own,
// nothing signed under another key id verifies. Shared by the fuzz target and
// the unit tests that replay its inputs.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tests/support/minisign_test_key.h"
#include "tests/support/process_scratch.h"
#include "updater/minisign_format.h"
#include "updater/release_check.h"
#include "updater/signature_check.h"

namespace obleg::signature_input {

namespace fs = std::filesystem;
using namespace ::obleg::updater;

inline constexpr std::string_view kVersion = "0.25";
inline constexpr std::string_view kFileName = "oblegstat";

inline std::vector<std::string_view> partsOf(std::string_view text) {
  constexpr std::string_view kSeparator = "\n%%%\n";
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t end = text.find(kSeparator);
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + kSeparator.size());
  }
}

inline void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The test key and a folder of its own per process for the files.
struct Stage {
  test_key::TestKey key;
  std::optional<MinisignPublicKey> publicKey;
  ProcessScratch scratch{"signature_input"};
  const fs::path& folder = scratch.path();
  Stage() {
    publicKey = parsePublicKey(key.publicKeyText);
  }
};

// Whether `signature` is the test key's own signature of a file with this hash.
inline bool isRealSignature(const Stage& stage, const MinisignSignature& signature,
                            const MinisignPublicKey& key, const FileHash& hash) {
  // The key id is a label that nothing signs: the key bytes decide.
  if (key.key != stage.key.publicKey) return false;
  if (signature.keyId != key.keyId || signature.algorithm != SignatureAlgorithm::hashed)
    return false;
  const auto expected = stage.key.sign({reinterpret_cast<const char*>(hash.data()), hash.size()});
  if (signature.signature != expected) return false;
  std::string global(expected.begin(), expected.end());
  global += signature.trustedComment;
  return signature.globalSignature == stage.key.sign(global);
}

// Empty when the input kept every property; else what went wrong.
inline std::string check(const Stage& stage, std::string_view input) {
  if (!stage.publicKey || stage.publicKey->key != stage.key.publicKey ||
      stage.publicKey->keyId != stage.key.keyId) {
    return "the test public key does not read back";
  }
  if (input.empty()) return {};
  const bool ownKey = (input[0] & 1) != 0;
  const std::vector<std::string_view> parts = partsOf(input.substr(1));
  const std::string_view signatureText = parts[0];
  const std::string_view file = parts.size() > 1 ? parts[1] : std::string_view();

  MinisignPublicKey key = *stage.publicKey;
  if (ownKey) {
    const std::optional<MinisignPublicKey> parsed =
        parsePublicKey(parts.size() > 2 ? parts[2] : std::string_view());
    if (!parsed) return {};
    key = *parsed;
  }
  const FileHash hash = hashBytes(file);

  const std::optional<MinisignSignature> signature = parseSignature(signatureText);
  // A key of the input's own may have signed what it brings (this cannot tell);
  // then only the key id must match.
  const bool testKey = key.key == stage.key.publicKey;
  if (signature) {
    const bool valid = verifySignature(hash, *signature, key) == SignatureVerdict::valid;
    const bool real = isRealSignature(stage, *signature, key, hash);
    if (valid && testKey && !real) return "a signature verified that the test key did not make";
    if (valid && signature->keyId != key.keyId) return "a signature of another key id verified";
    if (real && !valid) return "the test key's own signature was refused";
  }

  // The same through files, as the updater checks a download.
  const fs::path filePath = stage.folder / "file";
  const fs::path signaturePath = stage.folder / "file.minisig";
  writeFile(filePath, file);
  writeFile(signaturePath, signatureText);
  const FileCheck checked = checkReleaseFile(filePath, signaturePath, key, kVersion, kFileName);
  const bool accepted = checked == FileCheck::verified;
  const bool expected = signature && isRealSignature(stage, *signature, key, hash) &&
                        signature->trustedComment == releaseComment(kVersion, kFileName);
  if (testKey && accepted != expected) {
    return accepted ? "a file passed that is not signed for this release"
                    : "a file signed for this release was refused";
  }
  if (describe(checked).empty()) return "no words for a check";
  return {};
}

}  // namespace obleg::signature_input
