// Chart tiles: coordinates checked, disk cache first, then the upstream tile server.
#include "server/chart_route.hpp"

#include <charconv>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

#include "conditions/http_transfer.hpp"

namespace tarrowind::server {
namespace {

constexpr long kTileTimeoutMs = 8000;
constexpr std::size_t kMaxTileBytes = 2 * 1024 * 1024;

std::optional<long> wholeNumber(const std::string& text) {
  long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

void replaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Tiles are cached as PNG or JPEG only; anything else is never served as an image.
std::optional<std::string> imageTypeOf(std::string_view bytes) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "image/png";
  if (bytes.starts_with("\xff\xd8\xff")) return "image/jpeg";
  return std::nullopt;
}

Reply imageReply(std::string bytes, std::string type) {
  return {200, std::move(type), std::move(bytes), {{"Cache-Control", "public, max-age=86400"}}};
}

}  // namespace

std::optional<TileAddress> tileAddressOf(const std::string& z, const std::string& x,
                                         const std::string& y) {
  const auto zoom = wholeNumber(z);
  const auto column = wholeNumber(x);
  const auto row = wholeNumber(y);
  if (!zoom || !column || !row || *zoom < 0 || *zoom > kMaxChartZoom) return std::nullopt;
  const long size = 1L << *zoom;
  if (*column < 0 || *column >= size || *row < 0 || *row >= size) return std::nullopt;
  return TileAddress{static_cast<int>(*zoom), *column, *row};
}

ChartRoute::ChartRoute(std::string upstream, std::filesystem::path cache_dir,
                       std::uintmax_t max_cache_bytes)
    : upstream_(std::move(upstream)),
      cache_dir_(std::move(cache_dir)),
      max_cache_bytes_(max_cache_bytes) {
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(cache_dir_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error)) cached_bytes_ += it->file_size(error);
  }
}

std::filesystem::path ChartRoute::cachedFile(const TileAddress& tile) const {
  return cache_dir_ / std::to_string(tile.z) / std::to_string(tile.x) / std::to_string(tile.y);
}

Reply ChartRoute::tile(const std::string& z, const std::string& x, const std::string& y) {
  const auto tile = tileAddressOf(z, x, y);
  if (!tile) return errorReply(400, "z, x and y must name a tile (z 0 to 18)");
  if (upstream_.empty()) return errorReply(404, "chart tiles are not configured");

  const std::filesystem::path file = cachedFile(*tile);
  if (std::ifstream in{file, std::ios::binary}) {
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (const auto type = imageTypeOf(bytes)) return imageReply(std::move(bytes), *type);
  }

  std::string url = upstream_;
  replaceAll(url, "{z}", std::to_string(tile->z));
  replaceAll(url, "{x}", std::to_string(tile->x));
  replaceAll(url, "{y}", std::to_string(tile->y));
  conditions::HttpReply reply;
  try {
    reply = conditions::httpTransfer(
        {.url = url, .timeout_ms = kTileTimeoutMs, .max_bytes = kMaxTileBytes});
  } catch (const std::exception&) {
    return errorReply(502, "chart tile server unreachable");
  }
  if (reply.status == 404) return errorReply(404, "no chart tile here");
  const auto type = imageTypeOf(reply.body);
  if (reply.status != 200 || !type) return errorReply(502, "chart tile server failed");

  keep(file, reply.body);
  return imageReply(std::move(reply.body), *type);
}

void ChartRoute::keep(const std::filesystem::path& file, const std::string& bytes) {
  // Claimed before writing, so tiles written at once cannot pass the cap together.
  if (cached_bytes_.fetch_add(bytes.size()) + bytes.size() > max_cache_bytes_) {
    cached_bytes_ -= bytes.size();
    return;
  }
  // Written beside the final name and renamed, so a reader never sees half a tile.
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ostringstream suffix;
  suffix << ".tmp" << std::random_device{}();
  const std::filesystem::path partial = file.string() + suffix.str();
  {
    std::ofstream out{partial, std::ios::binary};
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::rename(partial, file, ignored);
  if (ignored) {
    std::filesystem::remove(partial, ignored);
    cached_bytes_ -= bytes.size();
  }
}

}  // namespace tarrowind::server
