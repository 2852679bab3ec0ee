// The query parameters every /engine/ route shares, read one way for all of them: the town, the
// pinned instant, the species, a list limit and the base64url-encoded JSON the pages pass their
// derived records in. A bad value throws BadParameter, which the router answers with a 400.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "catalogue/towns.hpp"
#include "conditions/snapshot_place.hpp"
#include "core/instant.hpp"
#include "core/json.hpp"
#include "intel/water_read.hpp"
#include "records/personal_model.hpp"

namespace tarrowind::api {

using Query = std::map<std::string, std::string>;

// A parameter with a value the route cannot use; `what()` names the parameter.
class BadParameter : public std::invalid_argument {
 public:
  BadParameter(std::string name, const std::string& problem);
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// "a=1&b=x%20y" -> {a: "1", b: "x y"}: '+' is a blank, %XX a byte; a key without '=' has an empty
// value, the last of repeated keys wins. A malformed escape throws BadParameter naming its key.
Query parseQueryString(std::string_view text);

// The value of a present, non-empty parameter.
std::optional<std::string> queryValue(const Query& query, std::string_view name);

// The town named by `town`; absent, empty or unknown slugs give the default town.
const catalogue::Town& townParam(const Query& query);

// The centre a read is made for: the town named by `town` (unknown slugs give the default town),
// or the engine's default centre when no town is named.
conditions::Centre centreParam(const Query& query);

// An ISO instant from `name`; nothing when absent. Malformed text, or an instant outside the
// accepted range (core::inAcceptedRange), throws.
std::optional<core::Instant> instantParam(const Query& query, std::string_view name);
// The instant named by `at`.
std::optional<core::Instant> atParam(const Query& query);
// A local date key "YYYY-MM-DD" from `name`; nothing when absent. Malformed or out-of-range
// dates throw.
std::optional<std::string> dateParam(const Query& query, std::string_view name);

// A species ref from `species` (a saltwater profile or a freshwater species); nothing when absent.
std::optional<std::string> speciesParam(const Query& query);

// A whole number from 1 to `most` from `name` (default "limit"); nothing when absent.
std::optional<std::size_t> limitParam(const Query& query, std::size_t most,
                                      std::string_view name = "limit");

// Base64url (RFC 4648 section 5) to bytes; padding optional. Nothing for bad characters or a
// length no encoder produces.
std::optional<std::string> decodeBase64Url(std::string_view text);

// A JSON object passed base64url-encoded in `name` ("personal", "bias"); nothing when absent.
std::optional<core::Json> encodedJsonParam(const Query& query, std::string_view name);

// The angler's personal model as the analytics route answers it, passed back as `personal`.
std::optional<records::PersonalModel> personalParam(const Query& query);

// The read-the-water weights as the analytics route answers them (`bias`): feature id to a
// positive multiplier.
std::optional<intel::FeatureBias> biasParam(const Query& query);

}  // namespace tarrowind::api
