// The program's identity, fixed at build time: what the window, the tray, the data folder and the
// update check call the program. Plain values any platform back end reads.
#pragma once

#include <string_view>

namespace tarrowind::shell {

inline constexpr std::string_view kProductName = "Tarrowind";
inline constexpr std::string_view kIdentifier = "com.tarrowind.app";
inline constexpr std::string_view kVersion = TARROWIND_VERSION;
inline constexpr std::string_view kMainWindowLabel = "main";
inline constexpr std::string_view kStartPage = "index.html";
inline constexpr std::string_view kWindowTitle = "Tarrowind";
inline constexpr int kWindowWidth = 1200;
inline constexpr int kWindowHeight = 820;
inline constexpr int kMinWindowWidth = 900;
inline constexpr int kMinWindowHeight = 600;

// The private origin every page is served from. It never changes between versions: the pages'
// device storage is tied to it.
inline constexpr std::string_view kScheme = "tarrowind";
inline constexpr std::string_view kOrigin = "tarrowind://app";

// What a fatal start-up failure writes before the error's text.
inline constexpr std::string_view kFatalErrorPrefix =
    "error while running the Tarrowind desktop app: ";

}  // namespace tarrowind::shell
