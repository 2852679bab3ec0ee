// POST /api/ai-briefing: words the engine's computed facts for a town into a short briefing with
// the Anthropic Messages API, on the caller's key or the server's own. Keys are used for the one
// call and never logged or kept.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "api/params.hpp"
#include "core/json.hpp"
#include "server/reply.hpp"

namespace tarrowind::server {

struct AiRouteConfig {
  std::string api_base;         // the Anthropic API base address
  std::string regulations_url;  // named at the end of every briefing
  std::string server_key;       // "" = callers must bring their own
  // Asked before each call on server_key; false (the day's allowance is spent) refuses the call.
  std::function<bool()> spend_server_key;
};

// True for text that can be an API key: 1 to 256 letters, digits, "-" and "_".
bool isPlausibleApiKey(std::string_view key);

// The fixed instructions the model is given, naming `regulations_url`.
std::string briefingInstructions(const std::string& regulations_url);

// The Messages API request body for the facts.
core::Json messagesRequest(const std::string& regulations_url, const core::Json& facts);

// The `text` of every "text" element of the answer's `content`, joined with line breaks, trimmed.
std::string narrativeOf(const core::Json& answer);

// {narrative} on success; {error, needsKey} otherwise. `query` names the town (and may pin `at`).
Reply aiBriefing(const AiRouteConfig& config, const api::Query& query, std::string_view body);

}  // namespace tarrowind::server
