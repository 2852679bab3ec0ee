// Path resolution of the page bundle.
#include "asset_path.hpp"

#include <array>

namespace tarrowind::assets {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr std::string_view kStartPage = "index.html";
constexpr std::string_view kNotFoundPage = "/404.html";

}  // namespace

std::string percentDecode(std::string_view path) {
  std::string decoded;
  decoded.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%' && i + 2 < path.size()) {
      const int high = hexValue(path[i + 1]);
      const int low = hexValue(path[i + 2]);
      if (high >= 0 && low >= 0) {
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    decoded.push_back(path[i]);
  }
  return decoded;
}

namespace {

// The keys an address names itself, in lookup order; "/" names the Today page.
std::array<std::string, 3> ownCandidates(std::string_view request_path) {
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = percentDecode(request_path);
  if (path.starts_with('/')) path.erase(0, 1);
  if (path.empty()) path = kStartPage;
  return {"/" + path, "/" + path + ".html", "/" + path + "/index.html"};
}

std::optional<std::string> ownKey(std::string_view request_path,
                                  const std::function<bool(std::string_view)>& has_key) {
  for (const auto& key : ownCandidates(request_path)) {
    if (has_key(key)) return key;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> resolveAssetKey(std::string_view request_path,
                                           const std::function<bool(std::string_view)>& has_key) {
  if (auto key = ownKey(request_path, has_key)) return key;
  const std::string start = "/" + std::string(kStartPage);
  if (has_key(start)) return start;
  return std::nullopt;
}

std::optional<PageMatch> resolvePageMatch(std::string_view request_path,
                                          const std::function<bool(std::string_view)>& has_key) {
  if (auto key = ownKey(request_path, has_key)) return PageMatch{std::move(*key), 200};
  if (has_key(kNotFoundPage)) return PageMatch{std::string(kNotFoundPage), 404};
  if (auto key = resolveAssetKey(request_path, has_key)) return PageMatch{std::move(*key), 200};
  return std::nullopt;
}

}  // namespace tarrowind::assets
