// Brotli through libbrotlienc, gzip through zlib.
#include "server/compression.hpp"

#include <brotli/encode.h>
#include <zlib.h>

#include <stdexcept>

#include "server/trimmed.hpp"

namespace tarrowind::server {
namespace {

// Quality 5 compresses JSON nearly as well as the maximum at a small fraction of its time.
constexpr int kBrotliQuality = 5;
constexpr int kGzipLevel = 6;
constexpr int kGzipWindowBits = 15 + 16;  // +16 asks zlib for a gzip wrapper

// True when the coding's parameters give it a weight of zero ("q=0", "q=0.000").
bool refused(std::string_view parameters) {
  const auto q = parameters.find("q=");
  if (q == std::string_view::npos) return false;
  for (const char c : trimmed(parameters.substr(q + 2))) {
    if (c != '0' && c != '.') return false;
  }
  return true;
}

std::string brotli(std::string_view body) {
  std::string out(BrotliEncoderMaxCompressedSize(body.size()), '\0');
  std::size_t size = out.size();
  if (BrotliEncoderCompress(kBrotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, body.size(),
                            reinterpret_cast<const uint8_t*>(body.data()), &size,
                            reinterpret_cast<uint8_t*>(out.data())) != BROTLI_TRUE) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(size);
  return out;
}

std::string gzip(std::string_view body) {
  z_stream stream{};
  if (deflateInit2(&stream, kGzipLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
    throw std::runtime_error("gzip compression failed");
  }
  std::string out(deflateBound(&stream, body.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip compression failed");
  return out;
}

}  // namespace

std::string preferredEncoding(std::string_view accept_encoding) {
  bool gzip_ok = false;
  while (!accept_encoding.empty()) {
    const auto comma = accept_encoding.find(',');
    const std::string_view item = accept_encoding.substr(0, comma);
    accept_encoding =
        comma == std::string_view::npos ? std::string_view() : accept_encoding.substr(comma + 1);
    const auto semicolon = item.find(';');
    const std::string_view coding = trimmed(item.substr(0, semicolon));
    const std::string_view parameters =
        semicolon == std::string_view::npos ? std::string_view() : item.substr(semicolon + 1);
    if (refused(parameters)) continue;
    if (coding == "br") return "br";
    if (coding == "gzip") gzip_ok = true;
  }
  return gzip_ok ? "gzip" : "";
}

std::string compressed(std::string_view body, std::string_view encoding) {
  if (encoding == "br") return brotli(body);
  if (encoding == "gzip") return gzip(body);
  throw std::runtime_error("unknown content coding");
}

}  // namespace tarrowind::server
