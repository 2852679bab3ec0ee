// The content type each bundle file is answered with, chosen from its extension.
#pragma once

#include <string_view>

namespace tarrowind::assets {

// "text/html; charset=utf-8" for "/index.html"; "application/octet-stream" for unknown extensions.
std::string_view contentTypeFor(std::string_view key);

}  // namespace tarrowind::assets
