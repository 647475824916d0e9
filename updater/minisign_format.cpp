/*
 * Parses minisign public keys and signature files into their byte fields, checking only the layout
 * and not any signature. Both parsers split the text into lines, decode each base64 line to an
 * exact byte count with libsodium, check the leading algorithm bytes and copy fixed offsets into
 * the result's arrays.
 */
#include "updater/minisign_format.h"

#include <sodium.h>

#include <vector>

namespace obleg::updater {

namespace {

constexpr std::string_view kUntrustedPrefix = "untrusted comment: ";
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

// The lines of a text without their line ends ("\n" or "\r\n").
std::vector<std::string_view> linesOf(std::string_view text) {
  // A final "\n" adds no empty line: "a\nb\n" gives two lines, while "a\n\n" gives "a" and one
  // empty line.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return lines;
}

// Standard base64 (with padding) of exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text, size_t size) {
  // One spare byte, so that the length check below refuses any text that decodes to other than
  // exactly `size` bytes.
  std::vector<std::uint8_t> bytes(size + 1);
  size_t length = 0;
  const char* end = nullptr;
  // `end` must reach the end of the text, so nothing may follow the base64.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length,
                        &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size() || length != size) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

template <size_t N>
void copyBytes(const std::vector<std::uint8_t>& from, size_t offset,
               std::array<std::uint8_t, N>& to) {
  // Callers keep offset + N within the decoded size, e.g. 10 + 32 = 42 for a key.
  for (size_t i = 0; i < N; ++i) to[i] = from[offset + i];
}

}  // namespace

std::optional<MinisignPublicKey> parsePublicKey(std::string_view text) {
  std::vector<std::string_view> lines = linesOf(text);
  // Trailing lines of only spaces or tabs are dropped, so a key file ending in blank lines still
  // counts as one or two lines.
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) {
    lines.pop_back();
  }
  if (lines.empty() || lines.size() > 2) return std::nullopt;
  if (lines.size() == 2 && !lines[0].starts_with(kUntrustedPrefix)) return std::nullopt;
  // 42 bytes: "Ed", then the key id at offset 2, then the key at offset 10.
  const auto bytes = decodeBase64(lines.back(), 2 + 8 + 32);
  if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') return std::nullopt;
  MinisignPublicKey key;
  copyBytes(*bytes, 2, key.keyId);
  copyBytes(*bytes, 10, key.key);
  return key;
}

std::optional<MinisignSignature> parseSignature(std::string_view text) {
  std::vector<std::string_view> lines = linesOf(text);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  // Only empty trailing lines are dropped here; exactly four lines must remain, in the order the
  // header gives.
  if (lines.size() != 4 || !lines[0].starts_with(kUntrustedPrefix) ||
      !lines[2].starts_with(kTrustedPrefix)) {
    return std::nullopt;
  }
  const auto signatureBytes = decodeBase64(lines[1], 2 + 8 + 64);
  const auto globalBytes = decodeBase64(lines[3], 64);
  if (!signatureBytes || !globalBytes) return std::nullopt;
  MinisignSignature signature;
  // The verifier decides what to do with each algorithm; anything other than "ED" or "Ed" is
  // refused already here.
  const std::uint8_t first = (*signatureBytes)[0];
  const std::uint8_t second = (*signatureBytes)[1];
  if (first != 'E') return std::nullopt;
  if (second == 'D') {
    signature.algorithm = SignatureAlgorithm::hashed;
  } else if (second == 'd') {
    signature.algorithm = SignatureAlgorithm::legacy;
  } else {
    return std::nullopt;
  }
  copyBytes(*signatureBytes, 2, signature.keyId);
  copyBytes(*signatureBytes, 10, signature.signature);
  // Kept as text because the global signature covers it.
  signature.trustedComment = std::string(lines[2].substr(kTrustedPrefix.size()));
  copyBytes(*globalBytes, 0, signature.globalSignature);
  return signature;
}

}  // namespace obleg::updater
