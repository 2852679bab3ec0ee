// libcurl transport: a fresh easy handle per exchange, so any number of threads can share it.
#include "conditions/http_transfer.hpp"

#include <curl/curl.h>

#include <mutex>
#include <stdexcept>

namespace tarrowind::conditions {
namespace {

#ifndef TARROWIND_VERSION
#define TARROWIND_VERSION "dev"
#endif

// Some public services (the weather service among them) refuse requests that do not name the
// program making them.
constexpr const char* kUserAgent = "Tarrowind/" TARROWIND_VERSION;
constexpr long kMaxRedirects = 5;

void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("HTTP client: libcurl failed to initialise");
    }
  });
}

struct Body {
  std::string text;
  std::size_t limit = 0;
  bool oversized = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t bytes = size * count;
  if (body->text.size() + bytes > body->limit) {
    body->oversized = true;
    return 0;  // makes curl stop with a write error
  }
  body->text.append(data, bytes);
  return bytes;
}

struct EasyHandle {
  CURL* handle = curl_easy_init();
  curl_slist* headers = nullptr;
  ~EasyHandle() {
    curl_slist_free_all(headers);
    if (handle != nullptr) curl_easy_cleanup(handle);
  }
};

bool isHttpAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

HttpReply httpTransfer(const HttpTransfer& request) {
  const std::string& url = request.url;
  if (!isHttpAddress(url)) {
    throw std::runtime_error("HTTP request to " + url + " failed: not an http(s) address");
  }
  initialiseCurlOnce();
  EasyHandle easy;
  if (easy.handle == nullptr) throw std::runtime_error("HTTP client: no curl handle");
  Body body{.limit = request.max_bytes};
  char error_text[CURL_ERROR_SIZE] = {};
  for (const auto& [name, value] : request.headers) {
    easy.headers = curl_slist_append(easy.headers, (name + ": " + value).c_str());
  }
  CURL* h = easy.handle;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  if (request.method == "POST") {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
  }
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy.headers);
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, request.timeout_ms);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // signals are process-wide; threads share them
  // The threaded resolver gives up at the time limit, but cleaning up the handle would still join
  // its thread, which waits out the system resolver (5 s and more). Let the thread finish alone.
  curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.max_bytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);

  const CURLcode code = curl_easy_perform(h);
  if (body.oversized || code == CURLE_FILESIZE_EXCEEDED) {
    throw std::runtime_error("HTTP answer from " + url + " is larger than " +
                             std::to_string(request.max_bytes) + " bytes");
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    throw TransportError("HTTP request to " + url + " timed out after " +
                         std::to_string(request.timeout_ms) + " ms");
  }
  if (code != CURLE_OK) {
    const std::string reason = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    throw TransportError("HTTP request to " + url + " failed: " + reason);
  }
  HttpReply reply;
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  const char* content_type = nullptr;
  curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &content_type);
  if (content_type != nullptr) reply.content_type = content_type;
  reply.body = std::move(body.text);
  return reply;
}

}  // namespace tarrowind::conditions
