// Downloading one URL into a file with libcurl. Only http and https are
// fetched (redirects included); connect and total time-outs keep a silent
// server from hanging the caller, and a size cap keeps a huge answer out.
// A download that fails leaves no file behind: the data goes to a fresh
// temporary file beside the target (never an existing file or link), which
// replaces the target only when complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace obleg::platform {

struct DownloadLimits {
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 60;
  std::uint64_t maxBytes = 20u * 1024u * 1024u;
  long maxRedirects = 5;
};

enum class DownloadStatus {
  ok,
  notHttp,      // the URL's scheme is not http or https
  failed,       // no connection, time-out, transfer error
  redirectLoop,       // more redirects than the limit allows (often a loop)
  forbiddenRedirect,  // a redirect to a scheme other than http or https
  notHttpAnswer,      // the server answered with bytes that are not HTTP
  httpError,    // the server answered with a status of 400 or more
  tooLarge,     // the answer is larger than the size cap
  cannotWrite,  // the target file could not be written
  cancelled,    // the progress callback asked to stop
};

struct DownloadResult {
  DownloadStatus status = DownloadStatus::failed;
  long httpStatus = 0;  // the last HTTP status seen, 0 when none
  std::uint64_t bytes = 0;
  std::string detail;  // libcurl's words for a failure, for logs and messages

  bool ok() const { return status == DownloadStatus::ok; }
};

// Called now and then during a transfer with the bytes received so far and
// the expected total (0 when unknown); returning false cancels the download.
// A window program uses it to keep its window redrawn.
using DownloadProgress = std::function<bool(std::uint64_t received, std::uint64_t total)>;

// Why a download failed, in the user's (Polish) words, e.g. "serwer
// odpowiedział 404".
std::string failureReason(const DownloadResult& result);

// True for a URL whose scheme is http or https (in any case).
bool isHttpUrl(std::string_view url);

DownloadResult downloadToFile(const std::string& url, const std::filesystem::path& target,
                              const DownloadLimits& limits = {},
                              const DownloadProgress& progress = {});

// What the launcher and the updater download through, so that tests can
// count or refuse downloads; `CurlDownloader` is the real one.
class Downloader {
 public:
  virtual ~Downloader() = default;
  virtual DownloadResult download(const std::string& url, const std::filesystem::path& target) = 0;
};

class CurlDownloader : public Downloader {
 public:
  explicit CurlDownloader(DownloadLimits limits = {}, DownloadProgress progress = {})
      : limits_(limits), progress_(std::move(progress)) {}
  DownloadResult download(const std::string& url, const std::filesystem::path& target) override {
    return downloadToFile(url, target, limits_, progress_);
  }

 private:
  DownloadLimits limits_;
  DownloadProgress progress_;
};

}  // namespace obleg::platform
