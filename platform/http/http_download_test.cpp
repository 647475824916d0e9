/*
 * Tests downloadToFile against a local test server. The fixture registers a fixed set of answers
 * and a temporary folder, and tightens the limits to one second in total and 4096 bytes. The cases
 * check how each kind of answer maps to a status, that a failure leaves neither the target nor a
 * partial file, and that a link planted at the partial file's name is not written through. They
 * also check that non-http addresses cause no request, that an earlier file survives a failure,
 * and that a dead server or the progress callback ends the download.
 */
#include "platform/http/http_download.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "support/http_test_server.h"
#include "support/temp_folder.h"

namespace obleg::platform {
namespace {

// A missing file reads as an empty string.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DownloadCase {
  const char* name;
  const char* path;  // requested from the test server
  DownloadStatus expected;
};

class HttpDownloadTest : public ::testing::Test {
 protected:
  HttpDownloadTest() {
    server.answer("/page", {200, "<html>raport</html>", "", {}});
    server.answer("/moved", {302, "", server.url("/page"), {}});
    server.answer("/to-ftp", {302, "", "ftp://127.0.0.1/page", {}});
    server.answer("/loop", {302, "", server.url("/loop"), {}});
    // This body is 5000 bytes against the 4096-byte cap set below.
    server.answer("/big", {200, std::string(5000, 'x'), "", {}});
    // The answer is delayed 3000 ms against a total time-out of 1 second, so it ends as failed.
    server.answer("/slow", {200, "late", "", std::chrono::milliseconds(3000)});
    server.answer("/gone", {404, "nothing here", "", {}});
    server.answer("/not-http", {200, "SSH-2.0-OpenSSH_9.2\r\n", "", {}, true});
    limits.totalTimeoutSeconds = 1;
    limits.maxBytes = 4096;
  }

  TestHttpServer server;
  TempFolder folder;
  DownloadLimits limits;
};

TEST_F(HttpDownloadTest, SavesTheAnswerOrLeavesNoFile) {
  const DownloadCase cases[] = {
      {"plain page", "/page", DownloadStatus::ok},
      {"redirect followed", "/moved", DownloadStatus::ok},
      {"redirect to another scheme refused", "/to-ftp", DownloadStatus::forbiddenRedirect},
      {"endless redirects stop", "/loop", DownloadStatus::redirectLoop},
      {"larger than the cap", "/big", DownloadStatus::tooLarge},
      {"silent server times out", "/slow", DownloadStatus::failed},
      {"missing page", "/gone", DownloadStatus::httpError},
      {"an answer that is not HTTP", "/not-http", DownloadStatus::notHttpAnswer},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reuses one target, removed first so that the page from an earlier ok case cannot
    // hide a failing one.
    const auto target = folder.path() / "0.htm";
    std::filesystem::remove(target);
    const DownloadResult result = downloadToFile(server.url(c.path), target, limits);
    EXPECT_EQ(result.status, c.expected) << result.detail;
    if (c.expected == DownloadStatus::ok) {
      EXPECT_EQ(fileText(target), "<html>raport</html>");
    } else {
      EXPECT_FALSE(std::filesystem::exists(target));
    }
    // Nothing but the page itself: no temporary file stays behind.
    std::size_t files = 0;
    // Any other name, such as a leftover partial file, fails here. The count must be 1 after ok
    // and 0 otherwise.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().filename(), "0.htm");
      ++files;
    }
    EXPECT_EQ(files, c.expected == DownloadStatus::ok ? 1u : 0u);
  }
}

// In a folder others can write, a link planted under the name of the
// temporary file must not make the download write through it.
TEST_F(HttpDownloadTest, APlantedLinkBesideTheTargetIsNotFollowed) {
  const auto victim = folder.path() / "victim.txt";
  std::ofstream(victim) << "keep";
  std::filesystem::create_directory(folder.path() / "shared");
  const auto target = folder.path() / "shared/0.htm";
  // The link sits at the plain ".part" name beside the target; the test expects the download to
  // pick another name and leave both the link and the victim's contents untouched.
  std::filesystem::create_symlink(victim, folder.path() / "shared/0.htm.part");

  const DownloadResult result = downloadToFile(server.url("/page"), target, limits);
  EXPECT_EQ(result.status, DownloadStatus::ok) << result.detail;
  EXPECT_EQ(fileText(victim), "keep");
  EXPECT_EQ(fileText(target), "<html>raport</html>");
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path() / "shared/0.htm.part"));
  // The page gets the mode any new file of the user gets, not a private one.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  // With a mask of 022, for example, this expects 0644.
  EXPECT_EQ(std::filesystem::status(target).permissions(),
            static_cast<std::filesystem::perms>(0666 & ~mask));
}

TEST_F(HttpDownloadTest, OnlyHttpAddressesAreFetched) {
  // Schemeless and empty strings are refused as well as other schemes.
  for (const char* url : {"ftp://127.0.0.1/page", "file:///etc/passwd", "javascript:alert(1)",
                          "127.0.0.1/page", ""}) {
    SCOPED_TRACE(url);
    const DownloadResult result = downloadToFile(url, folder.path() / "x.htm", limits);
    EXPECT_EQ(result.status, DownloadStatus::notHttp);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.htm"));
  }
  // No request reached the server, so the refusal happened before any connection.
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(isHttpUrl("HTTPS://example.org/a"));
}

TEST_F(HttpDownloadTest, AFailedDownloadKeepsAnEarlierFile) {
  const auto target = folder.path() / "akt.txt";
  std::ofstream(target) << "0.24";
  // A failing download renames nothing, so the earlier contents remain.
  EXPECT_EQ(downloadToFile(server.url("/gone"), target, limits).status,
            DownloadStatus::httpError);
  EXPECT_EQ(fileText(target), "0.24");
}

TEST_F(HttpDownloadTest, ServerDownFailsAndProgressCanCancel) {
  int freePort = 0;
  {
    // Once this server is destroyed, its port is used as one where nothing listens.
    TestHttpServer closed;
    freePort = closed.port();
  }
  const std::string downUrl = "http://127.0.0.1:" + std::to_string(freePort) + "/page";
  EXPECT_EQ(downloadToFile(downUrl, folder.path() / "a.htm", limits).status,
            DownloadStatus::failed);

  int calls = 0;
  const DownloadResult cancelled = downloadToFile(
      server.url("/slow"), folder.path() / "b.htm", limits,
      [&calls](std::uint64_t, std::uint64_t) { return ++calls < 3; });
  EXPECT_EQ(cancelled.status, DownloadStatus::cancelled);
  EXPECT_GE(calls, 3);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "b.htm"));
}

}  // namespace
}  // namespace obleg::platform
