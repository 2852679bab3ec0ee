// The server's own settings beyond the engine's addresses, read from TARROWIND_* variables: the
// server-side AI key (a secret, so it never enters the engine's settings), the sync body cap and
// attempt rate, the chart tile cache and the service's public origins.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "server/http_server.hpp"

namespace tarrowind::server {

using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// Defaults with whatever `lookup` finds applied; throws std::invalid_argument naming the variable
// for a number that does not read.
ServerOptions optionsFromEnvironment(const core::Settings& settings, const EnvLookup& lookup);

EnvLookup processEnvironment();

}  // namespace tarrowind::server
