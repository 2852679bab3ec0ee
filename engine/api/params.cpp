// Reading the shared query parameters; see params.hpp.
#include "api/params.hpp"

#include <charconv>
#include <cmath>

#include "catalogue/content.hpp"
#include "catalogue/species.hpp"
#include "core/accepted_range.hpp"
#include "core/json_limits.hpp"

namespace tarrowind::api {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes one key or value; nothing for a '%' not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c != '%') {
      out += c;
    } else {
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = hexDigit(text[i + 1]);
      const int low = hexDigit(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return out;
}

int base64UrlValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

BadParameter::BadParameter(std::string name, const std::string& problem)
    : std::invalid_argument("bad parameter \"" + name + "\": " + problem), name_(std::move(name)) {}

Query parseQueryString(std::string_view text) {
  if (!text.empty() && text.front() == '?') text.remove_prefix(1);
  Query query;
  while (!text.empty()) {
    const std::size_t amp = text.find('&');
    const std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
    if (pair.empty()) continue;
    const std::size_t eq = pair.find('=');
    const std::string_view raw_key = pair.substr(0, eq);
    const std::string_view raw_value =
        eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
    const auto key = percentDecode(raw_key);
    if (!key) throw BadParameter("query", "malformed percent escape in a parameter name");
    const auto value = percentDecode(raw_value);
    if (!value) throw BadParameter(*key, "malformed percent escape");
    query[*key] = *value;
  }
  return query;
}

std::optional<std::string> queryValue(const Query& query, std::string_view name) {
  const auto it = query.find(std::string(name));
  if (it == query.end() || it->second.empty()) return std::nullopt;
  return it->second;
}

const catalogue::Town& townParam(const Query& query) {
  return catalogue::townBySlug(queryValue(query, "town").value_or(""));
}

conditions::Centre centreParam(const Query& query) {
  if (!queryValue(query, "town")) return conditions::kDefaultCentre;
  const auto& town = townParam(query);
  return {town.slug, town.lat, town.lon};
}

std::optional<core::Instant> instantParam(const Query& query, std::string_view name) {
  const auto text = queryValue(query, name);
  if (!text) return std::nullopt;
  const auto at = core::parseIso(*text);
  if (!at || !core::inAcceptedRange(*at)) {
    throw BadParameter(
        std::string(name),
        "expected an ISO instant such as 2026-06-27T09:00:00Z, from " + core::acceptedRangeText());
  }
  return at;
}

std::optional<core::Instant> atParam(const Query& query) { return instantParam(query, "at"); }

std::optional<std::string> dateParam(const Query& query, std::string_view name) {
  auto text = queryValue(query, name);
  if (!text) return std::nullopt;
  const auto date = core::parseDateKey(*text);
  if (!date || !core::inAcceptedRange(*date)) {
    throw BadParameter(std::string(name),
                       "expected a date YYYY-MM-DD from " + core::acceptedRangeText());
  }
  return text;
}

std::optional<std::string> speciesParam(const Query& query) {
  auto ref = queryValue(query, "species");
  if (!ref) return std::nullopt;
  if (catalogue::speciesByRef(*ref) == nullptr && !catalogue::isFreshwaterSpecies(*ref)) {
    throw BadParameter("species", "unknown species");
  }
  return ref;
}

std::optional<std::size_t> limitParam(const Query& query, std::size_t most, std::string_view name) {
  const auto text = queryValue(query, name);
  if (!text) return std::nullopt;
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc{} || end != text->data() + text->size() || value < 1 || value > most) {
    throw BadParameter(std::string(name),
                       "expected a whole number from 1 to " + std::to_string(most));
  }
  return value;
}

std::optional<std::string> decodeBase64Url(std::string_view text) {
  // Padding, when present, must complete the last group of four.
  if (text.ends_with('=')) {
    if (text.size() % 4 != 0) return std::nullopt;
    text.remove_suffix(text.ends_with("==") ? 2 : 1);
  }
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  unsigned bits = 0;
  int bit_count = 0;
  for (const char c : text) {
    const int value = base64UrlValue(c);
    if (value < 0) return std::nullopt;
    bits = (bits << 6) | static_cast<unsigned>(value);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      out += static_cast<char>((bits >> bit_count) & 0xFF);
    }
  }
  return out;
}

std::optional<core::Json> encodedJsonParam(const Query& query, std::string_view name) {
  const auto text = queryValue(query, name);
  if (!text) return std::nullopt;
  const auto bytes = decodeBase64Url(*text);
  if (!bytes) throw BadParameter(std::string(name), "not base64url text");
  auto json = core::parseJsonWithin(*bytes, core::kOutsideJsonLimits);
  if (!json) throw BadParameter(std::string(name), "not JSON once decoded");
  if (!json->is_object()) throw BadParameter(std::string(name), "expected a JSON object");
  return json;
}

std::optional<records::PersonalModel> personalParam(const Query& query) {
  const auto json = encodedJsonParam(query, "personal");
  if (!json) return std::nullopt;
  try {
    return records::personalModelFromJson(*json);
  } catch (const std::exception& error) {
    throw BadParameter("personal", error.what());
  }
}

std::optional<intel::FeatureBias> biasParam(const Query& query) {
  const auto json = encodedJsonParam(query, "bias");
  if (!json) return std::nullopt;
  intel::FeatureBias bias;
  for (const auto& [feature, weight] : json->items()) {
    if (!weight.is_number() || !(weight.get<double>() > 0) ||
        !std::isfinite(weight.get<double>())) {
      throw BadParameter("bias", "every weight must be a positive number");
    }
    bias[feature] = weight.get<double>();
  }
  return bias;
}

}  // namespace tarrowind::api
