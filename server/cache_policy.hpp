// How long browsers may keep a bundle file. The build names its scripts, styles and pictures
// under assets/ with a hash of their content, so those never change under their name and can be
// kept for a year; pages and everything else are checked again on every visit.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarrowind::server {

// True for "assets/index-Bx3k9_aQ.js": a file under assets/ whose name ends in "-" and a hash of
// eight letters, digits, "_" or "-" before its extension.
bool isHashedAsset(std::string_view key);

// The Cache-Control value for a bundle key, or nothing to leave browsers their own heuristics.
std::optional<std::string> cacheControlFor(std::string_view key);

}  // namespace tarrowind::server
