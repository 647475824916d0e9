// Reading minisign's public keys and detached signatures. A public key is
// base64 of "Ed", an 8-byte key id and a 32-byte Ed25519 key. A signature
// file has four lines: an untrusted comment; base64 of the 2-byte algorithm,
// the key id and the 64-byte signature; "trusted comment: " and its text;
// base64 of the 64-byte global signature over the signature and that text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace obleg::updater {

using MinisignKeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
  MinisignKeyId keyId{};
  std::array<std::uint8_t, 32> key{};
};

enum class SignatureAlgorithm {
  hashed,  // "ED": the signature covers the BLAKE2b-512 hash of the file
  legacy,  // "Ed": the signature covers the file itself
};

struct MinisignSignature {
  SignatureAlgorithm algorithm = SignatureAlgorithm::hashed;
  MinisignKeyId keyId{};
  std::array<std::uint8_t, 64> signature{};
  std::string trustedComment;  // the text after "trusted comment: "
  std::array<std::uint8_t, 64> globalSignature{};
};

// The key of a public key line; the text may also be a whole key file (an
// untrusted comment line, then the key line). nullopt when it is not a key.
std::optional<MinisignPublicKey> parsePublicKey(std::string_view text);

// The signature of a ".minisig" file's text; nullopt when it is malformed.
std::optional<MinisignSignature> parseSignature(std::string_view text);

}  // namespace obleg::updater
