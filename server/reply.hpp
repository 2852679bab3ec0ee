// One answer of the web service, transport-free: the routes build it, the HTTP server sends it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.hpp"

namespace tarrowind::server {

inline constexpr std::string_view kJsonType = "application/json; charset=utf-8";

struct Reply {
  int status = 200;
  std::string content_type = std::string(kJsonType);
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

inline Reply jsonReply(int status, const core::Json& body) {
  return {status, std::string(kJsonType), body.dump(), {}};
}

// {"error": message}; the message never echoes request input, so nothing a caller sends comes
// back as markup.
inline Reply errorReply(int status, std::string_view message) {
  return jsonReply(status, core::Json{{"error", std::string(message)}});
}

}  // namespace tarrowind::server
