// The scripts the host runs before a page's own: in the page, the `desktopHost` flag, the bridge
// object `__TARROWIND__` (invoke and listen), the fetch wrapper that sends request bodies as plain
// bytes, and the click handler that hands "_blank" web, mail and phone links to the system; in
// every frame, in a script world of the bridge's own that page scripts cannot enter, the relay
// that passes the frame's calls to the host with the frame's origin.
#pragma once

#include <string>
#include <string_view>

namespace tarrowind::shell {

// The name of the host's message handler the relay posts to, and the script world it lives in.
inline constexpr std::string_view kBridgeHandlerName = "tarrowind";
inline constexpr std::string_view kBridgeWorldName = "tarrowind-bridge";

// The command the link handler calls; `url` is its one text argument.
inline constexpr std::string_view kOpenExternalCommand = "open_external";

std::string_view bridgeScript();
std::string_view bridgeRelayScript();

// A script that delivers host event `name` with a JSON `payload` to every listener of the page.
std::string eventScript(std::string_view name, std::string_view payload_json);

}  // namespace tarrowind::shell
