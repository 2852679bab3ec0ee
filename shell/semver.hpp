// Semantic versions as the update check compares them ("0.1.76" > "0.1.75"; a pre-release sorts
// before its release).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarrowind::shell {

struct SemanticVersion {
  unsigned long long major = 0, minor = 0, patch = 0;
  std::vector<std::string> prerelease;  // dot-separated identifiers; build metadata is dropped
};

// "1.2.3", "v1.2.3", "1.2.3-beta.1+build.5". Nothing for anything else.
std::optional<SemanticVersion> parseSemanticVersion(std::string_view text);

// <0, 0, >0 by semantic-version precedence.
int compareVersions(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace tarrowind::shell
