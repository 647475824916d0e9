// The test release key of tests/fixtures/minisign (made once by
// `minisign -G -W`, without a password) for the updater's fuzz targets and
// the tests that replay their inputs: they sign what they serve, and they know
// what a real signature by the key is.
#pragma once

#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace obleg::test_key {

inline const std::filesystem::path kKeyFolder =
    std::filesystem::path(OBLEG_SOURCE_DIR) / "tests/fixtures/minisign";

inline std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The second line of a key file, decoded.
inline std::vector<std::uint8_t> keyFileBytes(const std::filesystem::path& path) {
  std::istringstream lines(readText(path));
  std::string line;
  std::getline(lines, line);
  std::getline(lines, line);
  std::vector<std::uint8_t> bytes(line.size());
  size_t length = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), line.data(), line.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    std::fprintf(stderr, "test key: cannot read the key file %s\n", path.c_str());
    std::abort();
  }
  bytes.resize(length);
  return bytes;
}

struct TestKey {
  std::string publicKeyText;  // the whole .pub file
  std::array<std::uint8_t, 8> keyId{};
  std::array<std::uint8_t, 32> publicKey{};
  std::array<std::uint8_t, 64> secretKey{};

  TestKey() {
    if (sodium_init() < 0) std::abort();
    publicKeyText = readText(kKeyFolder / "release_test.pub");
    const std::vector<std::uint8_t> pub = keyFileBytes(kKeyFolder / "release_test.pub");
    // An unencrypted secret key: algorithms (6 bytes), salt and limits (48),
    // then the key id and the Ed25519 secret key.
    const std::vector<std::uint8_t> sec = keyFileBytes(kKeyFolder / "release_test.key");
    if (pub.size() != 42 || sec.size() < 126 || sec[2] != 0 || sec[3] != 0) {
      std::fprintf(stderr, "test key: the key files are not as expected\n");
      std::abort();
    }
    std::copy(pub.begin() + 2, pub.begin() + 10, keyId.begin());
    std::copy(pub.begin() + 10, pub.end(), publicKey.begin());
    std::copy(sec.begin() + 62, sec.begin() + 126, secretKey.begin());
  }

  std::array<std::uint8_t, 64> sign(std::string_view message) const {
    std::array<std::uint8_t, 64> signature{};
    crypto_sign_detached(signature.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         secretKey.data());
    return signature;
  }

  // The signature file minisign writes for `file` with `trustedComment`.
  std::string signatureText(std::string_view file, std::string_view trustedComment) const {
    std::array<std::uint8_t, 64> hash{};
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(file.data()), file.size(), nullptr,
                       0);
    const auto signature = sign({reinterpret_cast<const char*>(hash.data()), hash.size()});
    std::string line1 = "ED";
    line1.append(reinterpret_cast<const char*>(keyId.data()), keyId.size());
    line1.append(reinterpret_cast<const char*>(signature.data()), signature.size());
    std::string global(reinterpret_cast<const char*>(signature.data()), signature.size());
    global += trustedComment;
    const auto globalSignature = sign(global);
    return "untrusted comment: signature from the test key\n" + base64(line1) +
           "\ntrusted comment: " + std::string(trustedComment) + "\n" +
           base64({reinterpret_cast<const char*>(globalSignature.data()),
                   globalSignature.size()}) +
           "\n";
  }

  static std::string base64(std::string_view bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL),
                     '\0');
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1);  // the terminating NUL
    return text;
  }
};

}  // namespace obleg::test_key
