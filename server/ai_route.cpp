// The AI briefing route: facts from the engine router, one Messages API call, the narrative.
#include "server/ai_route.hpp"

#include <cctype>

#include "api/router.hpp"
#include "conditions/http_transfer.hpp"
#include "core/json_limits.hpp"

namespace tarrowind::server {
namespace {

using core::Json;

constexpr long kAiTimeoutMs = 60'000;
constexpr int kMaxTokens = 500;
// A briefing of 500 tokens is a few kilobytes; nothing larger is read.
constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
constexpr std::size_t kLongestKey = 256;

std::string trimmed(std::string_view text) {
  const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return std::string(text);
}

Reply failure(int status, std::string_view error, bool needs_key) {
  return jsonReply(status, Json{{"error", std::string(error)}, {"needsKey", needs_key}});
}

// The message for a failed Messages API call, as the pages word the same failures.
Reply upstreamFailure(int status) {
  if (status == 401 || status == 403) {
    return failure(401, "That API key was rejected. Check it and try again.", true);
  }
  if (status == 429) {
    return failure(429, "Anthropic is rate limited right now. Try again shortly.", false);
  }
  return failure(502, "Anthropic API error (" + std::to_string(status) + ").", false);
}

}  // namespace

bool isPlausibleApiKey(std::string_view key) {
  if (key.empty() || key.size() > kLongestKey) return false;
  for (const char c : key) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

std::string briefingInstructions(const std::string& regulations_url) {
  return "You are a Florida inshore fishing guide writing a short daily briefing for an angler. "
         "Use ONLY the facts in the JSON provided. Never invent spots, coordinates, species, or "
         "numbers that are not in the facts. Write 3 to 4 plain sentences: what to target, "
         "where, and why the conditions support it. Professional and clinical, no hype, no "
         "emojis. Do not use em-dashes; use commas or separate sentences. End with a one-line "
         "reminder to verify regulations at " +
         regulations_url +
         ". Respond with only the briefing text. When the facts include a measured current or a "
         "species window, lead with it: it is what the water is actually doing, and it is what "
         "the rest of the app ranked on. ";
}

Json messagesRequest(const std::string& regulations_url, const Json& facts) {
  return Json{{"model", "claude-opus-4-8"},
              {"max_tokens", kMaxTokens},
              {"system", briefingInstructions(regulations_url)},
              {"messages", Json::array({Json{{"role", "user"}, {"content", facts.dump()}}})}};
}

std::string narrativeOf(const Json& answer) {
  std::string text;
  const auto content = answer.find("content");
  if (content == answer.end() || !content->is_array()) return text;
  bool first = true;
  for (const Json& element : *content) {
    if (!element.is_object() || element.value("type", "") != "text") continue;
    const auto part = element.find("text");
    if (part == element.end() || !part->is_string()) continue;
    if (!first) text += '\n';
    text += part->get<std::string>();
    first = false;
  }
  return trimmed(text);
}

Reply aiBriefing(const AiRouteConfig& config, const api::Query& query, std::string_view body) {
  std::string key;
  if (!trimmed(body).empty()) {
    const auto parsed = core::parseJsonWithin(body, core::kOutsideJsonLimits);
    if (!parsed || !parsed->is_object()) {
      return failure(400, "Body must be a JSON object.", false);
    }
    const auto given = parsed->find("apiKey");
    if (given != parsed->end() && !given->is_null()) {
      if (!given->is_string()) return failure(400, "apiKey must be text.", false);
      key = trimmed(given->get<std::string>());
      // It goes into a request header: anything but a key's own characters could add headers.
      if (!key.empty() && !isPlausibleApiKey(key)) {
        return failure(400, "That API key was rejected. Check it and try again.", true);
      }
    }
  }
  const bool server_key = key.empty();
  if (server_key) key = config.server_key;
  if (key.empty()) return failure(401, "An Anthropic API key is needed for the AI briefing.", true);
  if (server_key && config.spend_server_key && !config.spend_server_key()) {
    return failure(429, "Today's AI briefings on this service are used up. Add your own API key.",
                   true);
  }

  api::Request facts_request{"GET", "/engine/read/ai-facts", query, ""};
  const api::Response facts = api::handle(facts_request);
  if (facts.status != 200) {
    const auto error = core::parseJsonWithin(facts.body, core::kOutsideJsonLimits);
    const std::string text =
        error && error->is_object() && error->contains("error") && (*error)["error"].is_string()
            ? (*error)["error"].get<std::string>()
            : "The day's facts could not be read.";
    return failure(facts.status, text, false);
  }

  conditions::HttpReply reply;
  try {
    reply = conditions::httpTransfer({
        .method = "POST",
        .url = config.api_base + "/v1/messages",
        .headers = {{"content-type", "application/json"},
                    {"x-api-key", key},
                    {"anthropic-version", "2023-06-01"},
                    {"anthropic-dangerous-direct-browser-access", "true"}},
        .body = messagesRequest(config.regulations_url,
                                core::parseJson(facts.body, "ai-facts", core::kOutsideJsonLimits))
                    .dump(),
        .timeout_ms = kAiTimeoutMs,
        .max_bytes = kMaxAnswerBytes,
        // A redirect would carry the key to another host.
        .follow_redirects = false,
    });
  } catch (const std::exception&) {
    // The transport's message names the address only; the key never appears in it.
    return failure(502, "Could not reach the AI service.", false);
  }
  if (reply.status < 200 || reply.status > 299) return upstreamFailure(reply.status);
  const auto answer = core::parseJsonWithin(reply.body, core::kOutsideJsonLimits);
  if (!answer) return failure(502, "Could not reach the AI service.", false);
  return jsonReply(200, Json{{"narrative", narrativeOf(*answer)}});
}

}  // namespace tarrowind::server
