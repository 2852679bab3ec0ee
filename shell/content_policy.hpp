// What every answer of the private origin carries so the pages live within the same bounds as on
// the web service: their own scripts, styles, fonts and workers; map tiles and imagery, radar and
// the public data services over https; nothing inline but styles; no plugins, no framing by
// others.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace tarrowind::shell {

inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
    "img-src 'self' data: blob: https:; font-src 'self'; connect-src 'self' https:; "
    "worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'self'; "
    "form-action 'self'; frame-ancestors 'none'";

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSecurityHeaders = {{
    {"Content-Security-Policy", kContentSecurityPolicy},
    {"X-Content-Type-Options", "nosniff"},
    {"Referrer-Policy", "no-referrer"},
}};

}  // namespace tarrowind::shell
