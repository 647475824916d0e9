/*
 * Tests parseSettings, withOverrides and serverUrl on ini texts with CRLF endings, comments,
 * unknown names and repeated names, on set, unset and empty environment values, and on base
 * addresses with trailing slashes.
 */
#include "updater/settings.h"

#include <gtest/gtest.h>

namespace obleg::updater {
namespace {

TEST(UpdaterSettings, ReadsServerAndKeyIgnoringCommentsAndUnknownNames) {
  const UpdaterSettings settings = parseSettings(
      "# comment\r\n; server=http://wrong\r\n\r\n  server = http://127.0.0.1:8080 \r\n"
      "colour=blue\r\nno equals sign\r\npublic_key=RWQ+abc/def==\r\n");
  EXPECT_EQ(settings.server, "http://127.0.0.1:8080");
  EXPECT_EQ(settings.publicKey, "RWQ+abc/def==");
}

TEST(UpdaterSettings, LaterLinesWinAndEmptyValuesStayEmpty) {
  // The last line has no newline and an empty value; the second server line wins.
  const UpdaterSettings settings = parseSettings("server=http://a\nserver=http://b\npublic_key=");
  EXPECT_EQ(settings.server, "http://b");
  EXPECT_EQ(settings.publicKey, "");
}

TEST(UpdaterSettings, EnvironmentOverridesOnlyWhatIsSet) {
  const UpdaterSettings file{"http://file", "FILEKEY"};
  // " K " comes back trimmed as "K".
  const UpdaterSettings both = withOverrides(file, std::string("http://env"), std::string(" K "));
  EXPECT_EQ(both.server, "http://env");
  EXPECT_EQ(both.publicKey, "K");
  const UpdaterSettings none = withOverrides(file, std::nullopt, std::nullopt);
  EXPECT_EQ(none.server, "http://file");
  EXPECT_EQ(none.publicKey, "FILEKEY");
  // Set but empty turns the file's key off.
  EXPECT_EQ(withOverrides(file, std::nullopt, std::string()).publicKey, "");
}

TEST(UpdaterSettings, ServerUrlJoinsWithOneSlash) {
  EXPECT_EQ(serverUrl("http://h:1", "/zr/a"), "http://h:1/zr/a");
  EXPECT_EQ(serverUrl("http://h:1/", "/zr/a"), "http://h:1/zr/a");
  // Both trailing slashes go, giving exactly one '/' before "zr".
  EXPECT_EQ(serverUrl("http://h:1/base//", "/zr/a"), "http://h:1/base/zr/a");
}

}  // namespace
}  // namespace obleg::updater
