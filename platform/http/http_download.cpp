/*
 * Fetches one http or https URL into a file through libcurl. The body goes into a fresh partial
 * file beside the target, which is renamed over the target only after a clean finish and removed
 * otherwise. One Transfer is shared by the write and progress callbacks. The flags those callbacks
 * set, together with libcurl's result code, decide the final status once curl_easy_perform
 * returns. The order is fixed: the scheme check, libcurl set-up, partial file creation, options,
 * the transfer, closing the file, and finally the classification.
 */
#include "platform/http/http_download.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/file_system.h"
#include "platform/http/partial_file.h"

namespace obleg::platform {

namespace {

// libcurl wants its global set-up done once before the first handle.
void initialiseCurlOnce() {
  // A function-local static runs its initialiser once, even when threads reach it together.
  static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)initialised;
}

// The callbacks record why they stopped libcurl, because libcurl itself reports only a write error
// or an abort.
struct Transfer {
  std::FILE* file = nullptr;
  std::uint64_t received = 0;
  std::uint64_t maxBytes = 0;
  bool tooLarge = false;
  bool writeFailed = false;
  const DownloadProgress* progress = nullptr;
  bool cancelled = false;
};

size_t writeChunk(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // The cap is checked before writing, so the file never exceeds maxBytes. For example, with
  // received at 4000, a cap of 4096 and a 200-byte chunk, 4200 exceeds the cap and nothing of that
  // chunk is written.
  if (transfer.received + bytes > transfer.maxBytes) {
    transfer.tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
    transfer.writeFailed = true;
    return 0;
  }
  transfer.received += bytes;
  return bytes;
}

// Negative sizes from libcurl become 0. An unset progress function never cancels; a false answer
// sets cancelled and aborts.
int reportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (transfer.progress == nullptr || !*transfer.progress) return 0;
  const auto received = static_cast<std::uint64_t>(now < 0 ? 0 : now);
  const auto expected = static_cast<std::uint64_t>(total < 0 ? 0 : total);
  if ((*transfer.progress)(received, expected)) return 0;
  transfer.cancelled = true;
  return 1;  // aborts the transfer
}

struct CurlHandleCloser {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Names in messages are UTF-8 on every system (a Windows path holds letters
// its ANSI code page may not have).
std::string textOf(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::string failureReason(const DownloadResult& result) {
  switch (result.status) {
    case DownloadStatus::notHttp:
      return "to nie jest adres http ani https";
    case DownloadStatus::httpError:
      return "serwer odpowiedział " + std::to_string(result.httpStatus);
    case DownloadStatus::tooLarge:
      return "strona jest za duża";
    case DownloadStatus::cannotWrite:
      return "nie można zapisać pliku";
    case DownloadStatus::cancelled:
      return "przerwano";
    case DownloadStatus::redirectLoop:
      return "za dużo przekierowań (pętla przekierowań)";
    case DownloadStatus::forbiddenRedirect:
      return "przekierowanie na adres inny niż http lub https";
    case DownloadStatus::notHttpAnswer:
      return "serwer nie odpowiedział po HTTP";
    case DownloadStatus::ok:
    // Both ok and failed fall through to the generic connection message below.
    case DownloadStatus::failed:
      break;
  }
  return "brak połączenia albo serwer nie odpowiada";
}

bool isHttpUrl(std::string_view url) {
  return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

DownloadResult downloadToFile(const std::string& url, const std::filesystem::path& target,
                              const DownloadLimits& limits, const DownloadProgress& progress) {
  DownloadResult result;
  // The scheme is checked before any libcurl or file work, so a refused URL touches neither the
  // network nor the disk.
  if (!isHttpUrl(url)) {
    result.status = DownloadStatus::notHttp;
    result.detail = "only http and https addresses are downloaded";
    return result;
  }
  initialiseCurlOnce();
  std::unique_ptr<CURL, CurlHandleCloser> handle(curl_easy_init());
  if (!handle) {
    result.detail = "libcurl could not start";
    return result;
  }

  std::filesystem::path partial;
  Transfer transfer;
  transfer.maxBytes = limits.maxBytes;
  transfer.progress = &progress;
  // The partial file exists from here on. Every later exit except a successful rename must remove
  // it.
  transfer.file = createPartialFile(target, partial);
  if (transfer.file == nullptr) {
    result.status = DownloadStatus::cannotWrite;
    result.detail = "cannot create a file beside " + textOf(target);
    return result;
  }

  // libcurl fills this on failure. When it stays empty, curl_easy_strerror supplies the text
  // instead.
  char errorText[CURL_ERROR_SIZE] = {};
  CURL* h = handle.get();
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect to any other scheme makes libcurl fail with CURLE_UNSUPPORTED_PROTOCOL, which is
  // handled below.
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutSeconds);
  curl_easy_setopt(h, CURLOPT_TIMEOUT, limits.totalTimeoutSeconds);
  // This refuses an announced length over the cap up front; writeChunk catches bodies with no
  // length or a wrong one.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  // A status of 400 or more fails with CURLE_HTTP_RETURNED_ERROR instead of saving the error page.
  curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, writeChunk);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, reportProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  // Without this, libcurl never calls reportProgress, so the download could not be cancelled.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

  const CURLcode code = curl_easy_perform(h);
  // The status is read whatever the outcome, and stays 0 when no answer came.
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.httpStatus);
  // The file is closed before the rename or removal. A failed close loses buffered data and counts
  // as a write failure even after a clean transfer.
  const bool closed = std::fclose(transfer.file) == 0;
  result.bytes = transfer.received;

  if (code == CURLE_OK && closed) {
    if (replaceWithPartialFile(partial, target)) {
      result.status = DownloadStatus::ok;
      return result;
    }
    result.status = DownloadStatus::cannotWrite;
    result.detail = "cannot write " + textOf(target);
  } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.status = DownloadStatus::tooLarge;
    result.detail = "the answer is larger than the size cap";
  } else if (transfer.writeFailed || !closed) {
    result.status = DownloadStatus::cannotWrite;
    result.detail = "cannot write " + textOf(partial);
  } else if (transfer.cancelled) {
    result.status = DownloadStatus::cancelled;
    result.detail = "cancelled";
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    result.status = DownloadStatus::redirectLoop;
    result.detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
    // The first address was http(s): after a redirect, the redirect led
    // elsewhere; without one, the server's answer was not HTTP at all.
    long redirects = 0;
    // A redirect count of zero means the very first answer was not HTTP.
    curl_easy_getinfo(h, CURLINFO_REDIRECT_COUNT, &redirects);
    result.status =
        redirects > 0 ? DownloadStatus::forbiddenRedirect : DownloadStatus::notHttpAnswer;
    result.detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  } else if (code == CURLE_HTTP_RETURNED_ERROR) {
    result.status = DownloadStatus::httpError;
    result.detail = "HTTP status " + std::to_string(result.httpStatus);
  } else {
    result.status = DownloadStatus::failed;
    result.detail = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
  }
  // Every failure path reaches this line, so no partial file stays and the target is left as it
  // was.
  removePath(partial);
  return result;
}

}  // namespace obleg::platform
