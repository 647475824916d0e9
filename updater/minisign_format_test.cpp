// Keys and signatures made by the minisign tool itself, read and checked by
// our parser and verifier.
#include "updater/minisign_format.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.h"
#include "updater/signature_check.h"
#include "updater/tests/release_fixture.h"

namespace obleg::updater {
namespace {

namespace fs = std::filesystem;

// Each test gets two fresh signing keys in a temporary folder, made with the minisign tool.
class MinisignSignatures : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT stops the test here, before any key is made without the tool.
    ASSERT_TRUE(hasTool("minisign")) << "scripts/setup installs minisign";
    key_ = makeSigningKey(folder_.path() / "key");
    otherKey_ = makeSigningKey(folder_.path() / "other");
  }

  // Signs `content` with `key` and returns the signature file's text.
  std::string signedText(const std::string& content, const SigningKey& key,
                         const std::string& comment, bool legacy = false) {
    const fs::path file = folder_.write("signed", content);
    // An earlier signature is removed first, so a signing that fails cannot leave the previous one
    // to be read back.
    fs::remove(file.string() + ".minisig");
    const std::string flags = legacy ? " -l" : "";
    // The comment is passed to the shell in single quotes; standard input is empty and all output
    // is discarded.
    const std::string command = "minisign -S" + flags + " -s " + key.secretKeyFile.string() +
                                " -m " + file.string() + " -t '" + comment +
                                "' < /dev/null > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return TempFolder::read(file.string() + ".minisig");
  }

  MinisignPublicKey publicKey(const SigningKey& key) {
    const auto parsed = parsePublicKey(TempFolder::read(key.publicKeyFile));
    EXPECT_TRUE(parsed.has_value());
    // A key that does not parse is recorded as a failure, and a default key is returned so that
    // the test goes on.
    return parsed.value_or(MinisignPublicKey{});
  }

  SignatureVerdict verdict(const std::string& content, const std::string& signatureText,
                           const SigningKey& key) {
    const auto signature = parseSignature(signatureText);
    EXPECT_TRUE(signature.has_value()) << signatureText;
    // A text that does not parse is recorded as a failure and reported as badSignature.
    if (!signature) return SignatureVerdict::badSignature;
    return verifySignature(hashBytes(content), *signature, publicKey(key));
  }

  TempFolder folder_;
  SigningKey key_;
  SigningKey otherKey_;
};

// The key file (comment line, then key line) and the bare key line must give the same bytes, and
// the two keys must differ in key id.
TEST_F(MinisignSignatures, KeyFileAndKeyLineGiveTheSameKey) {
  const auto fromFile = parsePublicKey(TempFolder::read(key_.publicKeyFile));
  const auto fromLine = parsePublicKey(key_.publicKeyLine);
  ASSERT_TRUE(fromFile && fromLine);
  EXPECT_EQ(fromFile->key, fromLine->key);
  EXPECT_EQ(fromFile->keyId, fromLine->keyId);
  EXPECT_NE(fromLine->keyId, publicKey(otherKey_).keyId);
}

TEST_F(MinisignSignatures, AValidSignatureVerifiesAndCarriesItsTrustedComment) {
  const std::string text = signedText("program bytes\n", key_, "version:0.25 file:oblegstat");
  const auto signature = parseSignature(text);
  ASSERT_TRUE(signature.has_value());
  EXPECT_EQ(signature->trustedComment, "version:0.25 file:oblegstat");
  // Without -l minisign signs the hash, so the parsed algorithm is hashed.
  EXPECT_EQ(signature->algorithm, SignatureAlgorithm::hashed);
  EXPECT_EQ(verdict("program bytes\n", text, key_), SignatureVerdict::valid);
}

TEST_F(MinisignSignatures, RefusesAlteredFilesCommentsAndOtherKeys) {
  const std::string text = signedText("program bytes\n", key_, "version:0.24 file:oblegstat");
  // One changed byte of content fails the signature; the wrong key is told apart as otherKey, not
  // as badSignature.
  EXPECT_EQ(verdict("program bytes!\n", text, key_), SignatureVerdict::badSignature);
  EXPECT_EQ(verdict("program bytes\n", text, otherKey_), SignatureVerdict::otherKey);

  std::string altered = text;
  // Changing the version inside the trusted comment leaves the file signature alone but no longer
  // matches the global signature.
  altered.replace(altered.find("version:0.24"), 12, "version:0.25");
  EXPECT_EQ(verdict("program bytes\n", altered, key_), SignatureVerdict::badTrustedComment);

  // The other key's signature under our key id still fails on the signature itself.
  const std::string foreign = signedText("program bytes\n", otherKey_, "c");
  auto signature = parseSignature(foreign);
  ASSERT_TRUE(signature.has_value());
  // With our key id, the check cannot end at otherKey and must reach the signature bytes.
  signature->keyId = publicKey(key_).keyId;
  EXPECT_EQ(verifySignature(hashBytes("program bytes\n"), *signature, publicKey(key_)),
            SignatureVerdict::badSignature);
}

TEST_F(MinisignSignatures, LegacySignaturesAreNotAccepted) {
  const std::string text = signedText("program bytes\n", key_, "c", /*legacy=*/true);
  const auto signature = parseSignature(text);
  ASSERT_TRUE(signature.has_value());
  EXPECT_EQ(signature->algorithm, SignatureAlgorithm::legacy);
  EXPECT_EQ(verdict("program bytes\n", text, key_), SignatureVerdict::unsupportedAlgorithm);
}

TEST_F(MinisignSignatures, FileHashMatchesTheHashOfItsBytes) {
  // A file of 200000 bytes hashed from disk must match the same bytes hashed in memory; a missing
  // file gives no hash.
  const std::string content(200000, 'x');
  const fs::path file = folder_.write("big", content);
  EXPECT_EQ(hashFile(file), hashBytes(content));
  EXPECT_FALSE(hashFile(folder_.path() / "missing").has_value());
}

TEST_F(MinisignSignatures, MalformedTextsAreRefused) {
  const std::string text = signedText("program bytes\n", key_, "t");
  const size_t secondLine = text.find('\n') + 1;
  // The second and last lines of minisign's own output, so that the cases below rebuild the file
  // around real base64.
  const std::string sig = text.substr(secondLine, text.find('\n', secondLine) - secondLine);
  // The text ends in "\n", so the search starts before it to find where the last line begins.
  const size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
  const std::string global = text.substr(lastLine, text.size() - 1 - lastLine);
  const std::string good = "untrusted comment: x\n" + sig + "\ntrusted comment: t\n" + global;
  ASSERT_TRUE(parseSignature(good).has_value()) << text;
  // The same four lines with CR LF ends and a final line end must parse too.
  ASSERT_TRUE(parseSignature("untrusted comment: x\r\n" + sig + "\r\ntrusted comment: t\r\n" +
                             global + "\r\n")
                  .has_value());
  // Refused: empty text, a missing fourth line, a wrong prefix on either comment line, a shortened
  // signature line, a fifth line and a shortened global signature.
  const std::string bad[] = {
      "",
      "untrusted comment: x\n" + sig + "\ntrusted comment: t\n",
      "untrusted comment: x\n" + sig + "\ncomment: t\n" + global + "\n",
      "comment: x\n" + sig + "\ntrusted comment: t\n" + global + "\n",
      "untrusted comment: x\n" + sig.substr(4) + "\ntrusted comment: t\n" + global + "\n",
      "untrusted comment: x\n" + sig + "\ntrusted comment: t\n" + global + "\nextra\n",
      "untrusted comment: x\n" + sig + "\ntrusted comment: t\n" + global.substr(0, 40) + "\n",
      // Another algorithm than "ED" or "Ed".
      "untrusted comment: x\nWF" + sig.substr(2) + "\ntrusted comment: t\n" + global + "\n",
  };
  for (const std::string& malformed : bad) {
    EXPECT_FALSE(parseSignature(malformed).has_value()) << malformed;
  }

  const std::string key = key_.publicKeyLine;
  EXPECT_TRUE(parsePublicKey(key).has_value());
  EXPECT_TRUE(parsePublicKey("untrusted comment: k\n" + key + "\n\n").has_value());
  EXPECT_FALSE(parsePublicKey("").has_value());
  // 40 characters decode to fewer than the 42 bytes a key needs.
  EXPECT_FALSE(parsePublicKey(key.substr(0, 40)).has_value());
  // With two lines, the first must be an untrusted comment.
  EXPECT_FALSE(parsePublicKey("comment\n" + key).has_value());
  EXPECT_FALSE(parsePublicKey(sig).has_value());  // a signature line is no key
}

}  // namespace
}  // namespace obleg::updater
