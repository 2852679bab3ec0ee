// Cache lifetimes of bundle files.
#include "server/cache_policy.hpp"

namespace tarrowind::server {
namespace {

constexpr std::size_t kHashLength = 8;  // the build's content hash

bool hashCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

}  // namespace

bool isHashedAsset(std::string_view key) {
  if (key.starts_with('/')) key.remove_prefix(1);
  if (!key.starts_with("assets/")) return false;
  const std::string_view name = key.substr(key.rfind('/') + 1);
  const std::string_view stem = name.substr(0, name.find('.'));
  if (stem.size() == name.size() || stem.size() < kHashLength + 2) return false;
  if (stem[stem.size() - kHashLength - 1] != '-') return false;
  for (const char c : stem.substr(stem.size() - kHashLength)) {
    if (!hashCharacter(c)) return false;
  }
  return true;
}

std::optional<std::string> cacheControlFor(std::string_view key) {
  if (key.ends_with(".html") || key.ends_with("sw.js") || key.ends_with(".webmanifest")) {
    return "no-cache";
  }
  if (isHashedAsset(key)) return "public, max-age=31536000, immutable";
  return std::nullopt;
}

}  // namespace tarrowind::server
