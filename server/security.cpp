// Origins and headers.
#include "server/security.hpp"

namespace tarrowind::server {

std::vector<std::pair<std::string, std::string>> securityHeaders() {
  return {{"Content-Security-Policy", std::string(kContentSecurityPolicy)},
          {"X-Content-Type-Options", "nosniff"},
          {"X-Frame-Options", "DENY"},
          {"Referrer-Policy", "no-referrer"}};
}

std::string originOf(std::string_view address) {
  const auto scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos) return "";
  const auto path = address.find('/', scheme_end + 3);
  return std::string(address.substr(0, path));
}

bool originAllowed(std::string_view origin, std::string_view host,
                   const std::vector<std::string>& extra_origins) {
  if (origin.empty()) return true;
  if (origin == kDesktopOrigin) return true;
  for (const auto& extra : extra_origins) {
    if (!extra.empty() && origin == extra) return true;
  }
  if (host.empty()) return false;
  return origin == "http://" + std::string(host) || origin == "https://" + std::string(host);
}

}  // namespace tarrowind::server
