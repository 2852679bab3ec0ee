// The script the host runs in every page before the page's own scripts: the `desktopHost` flag,
// the bridge object `__TARROWIND__` (invoke and listen), the fetch wrapper that sends request
// bodies as plain bytes, and the click handler that hands "_blank" web, mail and phone links to
// the system.
#pragma once

#include <string>
#include <string_view>

namespace tarrowind::shell {

// The name of the host's message handler the script posts to.
inline constexpr std::string_view kBridgeHandlerName = "tarrowind";

// The command the link handler calls; `url` is its one text argument.
inline constexpr std::string_view kOpenExternalCommand = "open_external";

std::string_view bridgeScript();

// A script that delivers host event `name` with a JSON `payload` to every listener of the page.
std::string eventScript(std::string_view name, std::string_view payload_json);

}  // namespace tarrowind::shell
