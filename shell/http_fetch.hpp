// One GET over libcurl for the update facility: the status and body whatever the status, so the
// caller can tell "no update" (204) from a failure.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tarrowind::shell {

struct FetchAnswer {
  long status = 0;
  std::string body;
};

// Largest body accepted; an installer larger than this fails the download.
inline constexpr std::size_t kMaxFetchBytes = std::size_t{1} << 30;

// GET `url` with the given Accept header, following redirects. Throws std::runtime_error on a
// network failure or an oversized body.
FetchAnswer httpGet(const std::string& url, std::string_view accept);

using Fetch = std::function<FetchAnswer(const std::string& url, std::string_view accept)>;

}  // namespace tarrowind::shell
