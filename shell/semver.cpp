// Semantic-version parsing and precedence.
#include "shell/semver.hpp"

#include <charconv>

namespace tarrowind::shell {

namespace {

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::optional<unsigned long long> numberPart(std::string_view text) {
  if (!allDigits(text) || (text.size() > 1 && text[0] == '0')) return std::nullopt;
  unsigned long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    auto at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

bool identifierChars(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<SemanticVersion> parseSemanticVersion(std::string_view text) {
  if (text.starts_with('v')) text.remove_prefix(1);
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    for (auto part : split(text.substr(plus + 1), '.')) {
      if (!identifierChars(part)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  std::string_view prerelease;
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    prerelease = text.substr(dash + 1);
    if (prerelease.empty()) return std::nullopt;
    text = text.substr(0, dash);
  }
  auto core_parts = split(text, '.');
  if (core_parts.size() != 3) return std::nullopt;
  SemanticVersion version;
  auto major = numberPart(core_parts[0]);
  auto minor = numberPart(core_parts[1]);
  auto patch = numberPart(core_parts[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  if (!prerelease.empty()) {
    for (auto part : split(prerelease, '.')) {
      if (!identifierChars(part)) return std::nullopt;
      if (allDigits(part) && part.size() > 1 && part[0] == '0') return std::nullopt;
      version.prerelease.emplace_back(part);
    }
  }
  return version;
}

int compareVersions(const SemanticVersion& a, const SemanticVersion& b) {
  auto order = [](unsigned long long x, unsigned long long y) {
    return x < y ? -1 : x > y ? 1 : 0;
  };
  if (int c = order(a.major, b.major)) return c;
  if (int c = order(a.minor, b.minor)) return c;
  if (int c = order(a.patch, b.patch)) return c;
  if (a.prerelease.empty() || b.prerelease.empty()) {
    return a.prerelease.empty() == b.prerelease.empty() ? 0 : (a.prerelease.empty() ? 1 : -1);
  }
  for (std::size_t i = 0; i < a.prerelease.size() && i < b.prerelease.size(); ++i) {
    const auto& x = a.prerelease[i];
    const auto& y = b.prerelease[i];
    const bool x_num = allDigits(x), y_num = allDigits(y);
    if (x_num && y_num) {
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (int c = x.compare(y)) return c < 0 ? -1 : 1;
    } else if (x_num != y_num) {
      return x_num ? -1 : 1;
    } else if (int c = x.compare(y)) {
      return c < 0 ? -1 : 1;
    }
  }
  return order(a.prerelease.size(), b.prerelease.size());
}

}  // namespace tarrowind::shell
