// What the private scheme answers: pages from the embedded bundle, /engine/ requests from the
// engine's router, and a refusal for request bodies the bridge script did not pass on as plain
// bytes (the web view fails hard on some body kinds sent to a custom scheme).
#pragma once

#include <string>
#include <string_view>

#include "assets/bundle_table.hpp"

namespace tarrowind::shell {

// The header the bridge script's fetch wrapper puts on every request whose body it turned into
// plain bytes.
inline constexpr std::string_view kBodyMarkHeader = "X-Tarrowind-Body";

struct SchemeRequest {
  std::string method;
  std::string path;   // "/find", percent-encoded as it arrived, no query
  std::string query;  // after "?", may be empty
  bool has_body = false;
  bool body_marked = false;
  std::string body;
};

struct SchemeResponse {
  int status = 200;
  std::string content_type;
  std::string body;
};

bool isEngineRequest(std::string_view path);

// A refusal when the request must not be answered (an unmarked body, a method the bundle does not
// serve); status 0 means go on.
SchemeResponse refusal(const SchemeRequest& request);

// An /engine/ request through the router. Safe to call on any thread.
SchemeResponse answerEngine(const SchemeRequest& request);

// A bundle request: the resolved page, or 404 with a note when the bundle has not even the Today
// page.
SchemeResponse answerAsset(const assets::BundleTable& bundle, const SchemeRequest& request);

}  // namespace tarrowind::shell
