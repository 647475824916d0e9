/*
 * Hashes bytes or files with libsodium's generic hash at 64 bytes and checks a minisign signature
 * in a fixed order: key id, then algorithm, then the Ed25519 signature over the hash, then the
 * global signature over the signature and the trusted comment. hashFile streams the file in
 * chunks, so it is never held whole, and verifySignature works from the hash alone.
 */
#include "updater/signature_check.h"

#include <sodium.h>

#include <cstdio>
#include <vector>

#include "platform/file_system.h"

namespace obleg::updater {

namespace {

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

FileHash hashBytes(std::string_view bytes) {
  FileHash hash{};
  // The output length is FileHash's 64 bytes, the crypto_generichash_BYTES_MAX that hashFile uses,
  // so both give the same hash for the same bytes.
  crypto_generichash(hash.data(), hash.size(), bytesOf(bytes), bytes.size(), nullptr, 0);
  return hash;
}

std::optional<FileHash> hashFile(const std::filesystem::path& file) {
  std::FILE* in = platform::openFile(file, "rb");
  if (in == nullptr) return std::nullopt;
  crypto_generichash_state state;
  // The state is updated chunk by chunk and finalised only after a read without error.
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES_MAX);
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    const size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
    if (got > 0) {
      crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                                static_cast<unsigned long long>(got));
    }
    // A short read ends the loop, at end of file or on error, and ferror tells the two apart; a
    // file of exactly 64 KiB takes one more read, which returns 0.
    if (got < buffer.size()) break;
  }
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) return std::nullopt;
  FileHash hash{};
  crypto_generichash_final(&state, hash.data(), hash.size());
  return hash;
}

SignatureVerdict verifySignature(const FileHash& fileHash, const MinisignSignature& signature,
                                 const MinisignPublicKey& key) {
  // Idempotent; libsodium wants it before its first use.
  if (sodium_init() < 0) return SignatureVerdict::badSignature;
  // The key id is compared first, so a signature from another key is reported as such rather than
  // as a bad signature.
  if (signature.keyId != key.keyId) return SignatureVerdict::otherKey;
  // Only the hashed algorithm is accepted, because the signature is checked over the 64-byte hash,
  // not over the file.
  if (signature.algorithm != SignatureAlgorithm::hashed) {
    return SignatureVerdict::unsupportedAlgorithm;
  }
  if (crypto_sign_verify_detached(signature.signature.data(), fileHash.data(), fileHash.size(),
                                  key.key.data()) != 0) {
    return SignatureVerdict::badSignature;
  }
  // The global signature covers the 64 signature bytes followed by the trusted comment, so a
  // changed comment fails here even when the file's signature held.
  std::string signedComment(signature.signature.begin(), signature.signature.end());
  signedComment += signature.trustedComment;
  if (crypto_sign_verify_detached(signature.globalSignature.data(), bytesOf(signedComment),
                                  signedComment.size(), key.key.data()) != 0) {
    return SignatureVerdict::badTrustedComment;
  }
  return SignatureVerdict::valid;
}

}  // namespace obleg::updater
