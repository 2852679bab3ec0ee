// Browser safety for every answer: which origins may read it (the desktop program's and the
// service's own), the security headers, and the body size each route accepts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarrowind::server {

// The desktop program's fixed private origin.
inline constexpr std::string_view kDesktopOrigin = "tarrowind://app";

// The policy the pages live within: their own scripts, styles and workers; map tiles, radar and
// the AI call over https; no framing, no plugins.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: https:; font-src 'self'; connect-src 'self' https:; "
    "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'self'; "
    "form-action 'self'; frame-ancestors 'none'";

// Headers on every answer.
std::vector<std::pair<std::string, std::string>> securityHeaders();

// True when a request carrying `origin` may read the answer: the desktop program's origin, one of
// `extra_origins` (the service's configured public origin), or the origin the request was sent
// to (its Host header). A request without an Origin header is not a cross-origin browser call.
bool originAllowed(std::string_view origin, std::string_view host,
                   const std::vector<std::string>& extra_origins);

// The origin part ("https://host:port") of an address; "" when it has none.
std::string originOf(std::string_view address);

// Body caps: the sync route and the analytics read carry whole record arrays; everything else
// carries at most a small JSON object.
inline constexpr std::size_t kSmallBodyBytes = 64 * 1024;

}  // namespace tarrowind::server
