// scripts/publish-update: the release it lays out, its signatures as the
// minisign tool checks them, and the install script it writes.
#include <gtest/gtest.h>

#include <sodium.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/process/child_process.h"
#include "support/temp_folder.h"
#include "updater/tests/release_fixture.h"

namespace obleg::updater {
namespace {

namespace fs = std::filesystem;

const char* const kPrograms[] = {"oblegplay", "oblegstat", "aktualizator", "raportownik"};
const char* const kWindowsPrograms[] = {"oblegplay.exe", "oblegstat.exe", "aktualizator.exe",
                                        "raportownik.exe"};
const char* const kLinuxFiles[] = {"nwkd.txt",     "nwkchange.txt", "oblegplay",     "oblegstat",
                                   "aktualizator", "raportownik",   "wsad_aktual.sh"};
const char* const kWindowsFiles[] = {"oblegplay.exe", "oblegstat.exe", "aktualizator.exe",
                                     "raportownik.exe", "wsad_aktual.bat"};

bool run(const std::string& command) {
  return std::system(("sh -c " + shellQuoted(command)).c_str()) == 0;
}

// A key pair whose secret key is sealed with `password` as minisign seals it
// (scrypt over the password, the stream XORed over key id, key and checksum),
// but with the smallest work factors the key file may name: minisign reads
// them from the file, so every signature derives the key in milliseconds
// instead of the seconds a key from "minisign -G" costs.
SigningKey makeQuickPasswordKey(const fs::path& folder, const std::string& password) {
  SigningKey key = makeSigningKey(folder);
  std::string text = TempFolder::read(key.secretKeyFile);
  const size_t lineStart = text.find('\n') + 1;
  const size_t lineEnd = text.find('\n', lineStart);
  const std::string line = text.substr(lineStart, lineEnd - lineStart);
  std::vector<unsigned char> bytes(line.size());
  size_t length = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), line.c_str(), line.size(), nullptr, &length,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != 158) {
    ADD_FAILURE() << "not a minisign secret key: " << line;
    return key;
  }
  bytes.resize(length);
  bytes[2] = 'S';
  bytes[3] = 'c';
  randombytes_buf(&bytes[6], 32);
  const uint64_t opslimit = crypto_pwhash_scryptsalsa208sha256_OPSLIMIT_MIN;
  const uint64_t memlimit = crypto_pwhash_scryptsalsa208sha256_MEMLIMIT_MIN;
  for (int i = 0; i < 8; ++i) {
    bytes[38 + i] = static_cast<unsigned char>(opslimit >> (8 * i));
    bytes[46 + i] = static_cast<unsigned char>(memlimit >> (8 * i));
  }
  // An unsealed key carries no checksum; a sealed one must, over the signature
  // algorithm, the key id and the secret key, so that a wrong password shows.
  std::vector<unsigned char> checked(bytes.begin(), bytes.begin() + 2);
  checked.insert(checked.end(), bytes.begin() + 54, bytes.begin() + 126);
  crypto_generichash(&bytes[126], 32, checked.data(), checked.size(), nullptr, 0);
  unsigned char stream[104];
  if (crypto_pwhash_scryptsalsa208sha256(stream, sizeof stream, password.data(), password.size(),
                                         &bytes[6], opslimit, memlimit) != 0) {
    ADD_FAILURE() << "scrypt failed";
    return key;
  }
  for (size_t i = 0; i < sizeof stream; ++i) bytes[54 + i] ^= stream[i];
  std::string sealed(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(sealed.data(), sealed.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  sealed.resize(sealed.find('\0'));
  text.replace(lineStart, lineEnd - lineStart, sealed);
  std::ofstream(key.secretKeyFile, std::ios::binary | std::ios::trunc) << text;
  return key;
}

class PublishUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hasTool("minisign")) << "scripts/setup installs minisign";
    writeStandInPrograms(programs(), "0.25");
    root_.write("changes.txt", "Nowa tabela klanów\n");
  }

  fs::path programs() const { return root_.path() / "build"; }
  fs::path out() const { return root_.path() / "site"; }
  fs::path released(const std::string& name) const { return out() / kReleaseFolder / name; }

  ProgramResult publish(const std::string& version, const fs::path& secretKey,
                        const std::string& input = "", bool withWindows = true) {
    return publishRelease(version, root_.path() / "changes.txt", secretKey, out(), programs(),
                          root_.path(), input, withWindows);
  }

  // Every file verifies with the minisign tool and carries its trusted comment.
  void expectSignedRelease(const fs::path& publicKey, const std::string& version,
                           bool withWindows = true) {
    std::vector<const char*> names(std::begin(kLinuxFiles), std::end(kLinuxFiles));
    if (withWindows) names.insert(names.end(), std::begin(kWindowsFiles), std::end(kWindowsFiles));
    for (const char* name : names) {
      const fs::path report = root_.path() / "verify.txt";
      EXPECT_TRUE(run("minisign -V -p " + shellQuoted(publicKey.string()) + " -m " +
                      shellQuoted(released(name).string()) + " > " + shellQuoted(report.string()) +
                      " 2>&1"))
          << name;
      EXPECT_NE(TempFolder::read(report).find("version:" + version + " file:" + name),
                std::string::npos)
          << TempFolder::read(report);
    }
  }

  TempFolder root_;
};

TEST_F(PublishUpdate, LaysOutTheServerPathsWithSignedFiles) {
  const SigningKey key = makeSigningKey(root_.path() / "key");
  const ProgramResult result = publish("0.25", key.secretKeyFile);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(TempFolder::read(released("nwkd.txt")), "0.25\n");
  EXPECT_EQ(TempFolder::read(released("nwkchange.txt")), "Nowa tabela klanów\n");
  for (const char* name : kPrograms) {
    EXPECT_EQ(TempFolder::read(released(name)), standInProgram(name, "0.25")) << name;
  }
  for (const char* name : kWindowsPrograms) {
    EXPECT_EQ(TempFolder::read(released(name)), standInWindowsProgram(name, "0.25")) << name;
  }
  // cmd.exe reads the batch file in the console's code page and finds its
  // labels reliably only with CR LF: ASCII, every line ending in CR LF.
  const std::string batch = TempFolder::read(released("wsad_aktual.bat"));
  ASSERT_FALSE(batch.empty());
  for (size_t i = 0; i < batch.size(); ++i) {
    const auto byte = static_cast<unsigned char>(batch[i]);
    ASSERT_TRUE(byte < 0x80 && (byte >= 0x20 || byte == '\r' || byte == '\n' || byte == '\t'))
        << "byte " << i;
    if (byte == '\n') {
      ASSERT_TRUE(i > 0 && batch[i - 1] == '\r') << "line end at " << i;
    }
  }
  EXPECT_EQ(batch.back(), '\n');
  EXPECT_NE(batch.find("set \"version=0.25\""), std::string::npos);
  EXPECT_NE(TempFolder::read(released("wsad_aktual.sh")).find("wersja=0.25"), std::string::npos);
  expectSignedRelease(key.publicKeyFile, "0.25");
}

// Without Windows programs the release serves Linux alone; a Windows folder
// that lacks a program publishes nothing.
TEST_F(PublishUpdate, ALinuxOnlyReleaseOrAnIncompleteWindowsSet) {
  const SigningKey key = makeSigningKey(root_.path() / "key");
  ProgramResult result = publish("0.25", key.secretKeyFile, "", false);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("for Linux only"), std::string::npos) << result.output;
  expectSignedRelease(key.publicKeyFile, "0.25", false);
  for (const char* name : kWindowsFiles) {
    EXPECT_FALSE(fs::exists(released(name))) << name;
    EXPECT_FALSE(fs::exists(released(std::string(name) + ".minisig"))) << name;
  }

  fs::remove_all(out());
  fs::remove(programs() / "aktualizator.exe");
  result = publish("0.25", key.secretKeyFile);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("aktualizator.exe' is missing"), std::string::npos)
      << result.output;
  EXPECT_FALSE(fs::exists(out()));
}

// The password is read once and serves every signature; a wrong one leaves
// the release published before as it was, and no half-built folder behind.
TEST_F(PublishUpdate, APasswordProtectedKeyIsAskedForOnceAndAWrongOneChangesNothing) {
  const SigningKey plain = makeSigningKey(root_.path() / "key");
  writeStandInPrograms(programs(), "0.24");
  ASSERT_EQ(publish("0.24", plain.secretKeyFile).exitCode, 0);
  writeStandInPrograms(programs(), "0.25");
  const std::string publishedNote = TempFolder::read(released("nwkd.txt"));
  const std::string publishedSignature = TempFolder::read(released("oblegstat.minisig"));

  const SigningKey protectedKey = makeQuickPasswordKey(root_.path() / "protected", "tajne");
  const fs::path publicKey = protectedKey.publicKeyFile;
  const fs::path secretKey = protectedKey.secretKeyFile;
  ProgramResult result = publish("0.25", secretKey, "zle\n");
  EXPECT_NE(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("wrong password"), std::string::npos) << result.output;
  EXPECT_EQ(TempFolder::read(released("nwkd.txt")), publishedNote);
  EXPECT_EQ(TempFolder::read(released("oblegstat.minisig")), publishedSignature);
  expectSignedRelease(plain.publicKeyFile, "0.24");
  EXPECT_EQ(std::distance(fs::directory_iterator(out() / kReleaseFolder.parent_path()),
                          fs::directory_iterator()),
            1);

  result = publish("0.25", secretKey, "tajne\n");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Read from standard input: no prompt at all, and minisign's own stay hidden.
  EXPECT_EQ(result.output.find("Password"), std::string::npos) << result.output;
  expectSignedRelease(publicKey, "0.25");
}

// A change list the updater would show garbled is refused before anything is
// published, and bash has nothing to warn about on the way.
TEST_F(PublishUpdate, RefusesAChangeListThatIsNotUtf8Text) {
  const SigningKey key = makeSigningKey(root_.path() / "key");
  for (const std::string& changes :
       {std::string("Poprawki w odtwarzaczu: \xB9\xE6\xEA\n"), std::string("przed\0po\n", 9)}) {
    root_.write("changes.txt", changes);
    const ProgramResult result = publish("0.25", key.secretKeyFile);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("is not UTF-8 text"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(out()));
  }
  root_.write("changes.txt", "Nowa tabela klanów\n");
  const ProgramResult result = publish("0.25", key.secretKeyFile);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output.find("warning"), std::string::npos) << result.output;
}

TEST_F(PublishUpdate, RefusesAVersionThatIsNotAPlainNumberOrAMissingProgram) {
  const SigningKey key = makeSigningKey(root_.path() / "key");
  for (const char* version : {"0.25 file:oblegstat", "abc", "1e3", "", "0.25\n"}) {
    const ProgramResult result = publish(version, key.secretKeyFile);
    EXPECT_EQ(result.exitCode, 2) << version << ": " << result.output;
    EXPECT_FALSE(fs::exists(out())) << version;
  }
  fs::remove(programs() / "raportownik");
  const ProgramResult result = publish("0.25", key.secretKeyFile);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_NE(result.output.find("raportownik"), std::string::npos) << result.output;
  EXPECT_FALSE(fs::exists(out()));
}

// Programs that are not the release's version are refused before anything
// is signed: the Linux ones by what --version says and by their version
// mark, the .exe ones (not run) by their mark.
TEST_F(PublishUpdate, RefusesProgramsOfAnotherVersionThanTheRelease) {
  const SigningKey key = makeSigningKey(root_.path() / "key");
  struct Case {
    const char* program;
    std::string bytes;
    std::string said;  // in the message
  };
  const std::string mark25 = std::string("@(#)oblegstat-suite 0.25") + '\0';
  const Case cases[] = {
      {"oblegstat", standInProgram("oblegstat", "0.24"), "is version '0.24', not 0.25"},
      {"oblegstat", "#!/bin/sh\necho 'oblegstat 0.24'\nexit 0\n" + mark25 + "\n",
       "--version' says 'oblegstat 0.24', not 'oblegstat 0.25'"},
      {"oblegstat", "#!/bin/sh\nexit 1\n" + mark25 + "\n", "says '(nothing)'"},
      {"raportownik.exe", standInWindowsProgram("raportownik.exe", "0.24"),
       "is version '0.24', not 0.25"},
      {"raportownik.exe", "MZ raportownik.exe 0.25\r\n", "is version '', not 0.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    writeStandInPrograms(programs(), "0.25");
    std::ofstream(programs() / c.program, std::ios::binary | std::ios::trunc) << c.bytes;
    const ProgramResult result = publish("0.25", key.secretKeyFile);
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find(c.program), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(c.said), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(out()));
  }
  writeStandInPrograms(programs(), "0.25");
  const ProgramResult result = publish("0.25", key.secretKeyFile);
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The script waits for the process named by its argument, then copies the
// programs from temp_akt/ over the installed ones, whose modes stay.
TEST_F(PublishUpdate, ScriptWaitsForTheUpdaterThenReplacesThePrograms) {
  const SigningKey key = makeSigningKey(root_.path() / "key");
  ASSERT_EQ(publish("0.25", key.secretKeyFile).exitCode, 0);
  const fs::path install = root_.path() / "install";
  writeStandInPrograms(install, "0.24");
  writeStandInPrograms(install / "temp_akt", "0.25");
  fs::permissions(install / "oblegstat", fs::perms::owner_all);
  fs::copy_file(released("wsad_aktual.sh"), install / "wsad_aktual.sh");

  std::optional<platform::ChildProcess> updater =
      platform::ChildProcess::start("/bin/sleep", {"2"});
  ASSERT_TRUE(updater.has_value());
  // Started from elsewhere: the script finds its folder itself.
  platform::ChildOptions elsewhere;
  elsewhere.workingFolder = root_.path();
  std::optional<platform::ChildProcess> script = platform::ChildProcess::start(
      "/bin/sh", {(install / "wsad_aktual.sh").string(), std::to_string(updater->processId())},
      elsewhere);
  ASSERT_TRUE(script.has_value());
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(script->exitCodeIfEnded().has_value());
  EXPECT_EQ(TempFolder::read(install / "oblegstat"), standInProgram("oblegstat", "0.24"));

  updater->waitForExit();
  EXPECT_EQ(script->waitForExit(), 0);
  for (const char* name : kPrograms) {
    EXPECT_EQ(TempFolder::read(install / name), standInProgram(name, "0.25")) << name;
  }
  EXPECT_EQ(fs::status(install / "oblegstat").permissions(), fs::perms::owner_all);
  EXPECT_EQ(TempFolder::read(install / "temp_akt/wynik_aktualizacji.txt"),
            "wersja=0.25\nwynik=0\n");

  // Started as the updater starts it: by its short name in its folder.
  platform::ChildOptions inFolder;
  inFolder.workingFolder = install;
  std::optional<platform::ChildProcess> again =
      platform::ChildProcess::start("/bin/sh", {"./wsad_aktual.sh"}, inFolder);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->waitForExit(), 0);

  // In a folder without the downloads it does nothing at all.
  fs::copy_file(released("wsad_aktual.sh"), root_.path() / "wsad_aktual.sh");
  std::optional<platform::ChildProcess> stray =
      platform::ChildProcess::start("/bin/sh", {"./wsad_aktual.sh"}, elsewhere);
  ASSERT_TRUE(stray.has_value());
  EXPECT_NE(stray->waitForExit(), 0);
  EXPECT_FALSE(fs::exists(root_.path() / "temp_akt"));

  // A program that cannot be copied is named in the outcome it leaves.
  fs::remove(install / "temp_akt/raportownik");
  std::optional<platform::ChildProcess> failing =
      platform::ChildProcess::start("/bin/sh", {(install / "wsad_aktual.sh").string()}, elsewhere);
  ASSERT_TRUE(failing.has_value());
  EXPECT_NE(failing->waitForExit(), 0);
  EXPECT_EQ(TempFolder::read(install / "temp_akt/wynik_aktualizacji.txt"),
            "wersja=0.25\nwynik=1\nplik=raportownik\n");
}

}  // namespace
}  // namespace obleg::updater
