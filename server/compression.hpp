// Compressing JSON answers for clients that accept it: Brotli first, then gzip.
#pragma once

#include <string>
#include <string_view>

namespace tarrowind::server {

// Answers smaller than this go out as they are: the headers would outweigh the saving.
inline constexpr std::size_t kSmallestCompressed = 1024;

// "br", "gzip" or "" from an Accept-Encoding header: the first of Brotli and gzip the client lists
// without a zero weight (q=0).
std::string preferredEncoding(std::string_view accept_encoding);

// `body` compressed as `encoding` ("br" or "gzip"); throws std::runtime_error when the encoder
// fails.
std::string compressed(std::string_view body, std::string_view encoding);

}  // namespace tarrowind::server
