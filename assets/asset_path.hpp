// Request path to bundle key: the one resolution rule the desktop scheme handler and the web
// service share, so an address means the same page in the window and in a browser.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarrowind::assets {

// Percent-decodes a path; a malformed escape ("%4", "%zz") is kept as it stands.
std::string percentDecode(std::string_view path);

// The bundle key ("/find.html") a request path ("/find", no query) is served from: the path itself,
// then with ".html", then with "/index.html", then the Today page. Nothing when even that is
// missing.
std::optional<std::string> resolveAssetKey(std::string_view request_path,
                                           const std::function<bool(std::string_view)>& has_key);

struct PageMatch {
  std::string key;
  int status = 200;
};

// What the web service answers a page path with: as `resolveAssetKey`, except that an address
// naming no file gets the not-found page ("/404.html") with status 404 when the bundle has one,
// so a mistyped or retired address never passes for the Today screen.
std::optional<PageMatch> resolvePageMatch(std::string_view request_path,
                                          const std::function<bool(std::string_view)>& has_key);

}  // namespace tarrowind::assets
