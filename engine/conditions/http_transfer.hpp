// One HTTP exchange over libcurl, bytes in and bytes out: the transport under the JSON client and
// the web service's pass-through routes (tiles, the AI call). No cache, no retries.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tarrowind::conditions {

struct HttpTransfer {
  std::string method = "GET";  // "GET" or "POST"
  std::string url;             // http:// or https:// only
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // sent with POST
  long timeout_ms = 8000;
  std::size_t max_bytes = 8 * 1024 * 1024;  // larger answers fail instead of growing unbounded
  bool follow_redirects = true;  // off for calls carrying a secret: a 3xx comes back as is
};

struct HttpReply {
  int status = 0;
  std::string content_type;
  std::string body;  // decoded when the answer was gzip or deflate
};

// Performs the exchange and returns whatever status came back. A network failure, time-out or
// oversized answer throws std::runtime_error naming the address. TLS peers are verified; up to
// five redirects are followed unless the request says otherwise. Safe to call from many threads.
HttpReply httpTransfer(const HttpTransfer& request);

}  // namespace tarrowind::conditions
