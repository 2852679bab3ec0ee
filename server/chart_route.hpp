// GET /api/chart?z=&x=&y=: nautical chart tiles passed through from a configured tile server and
// kept on disk, so each tile is fetched from upstream once.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "server/reply.hpp"

namespace tarrowind::server {

inline constexpr int kMaxChartZoom = 18;
inline constexpr std::uintmax_t kDefaultChartCacheBytes = 512ULL * 1024 * 1024;

struct TileAddress {
  int z = 0;
  long x = 0;
  long y = 0;
};

// The tile for the three texts: whole numbers, z from 0 to 18, x and y inside the 2^z grid.
std::optional<TileAddress> tileAddressOf(const std::string& z, const std::string& x,
                                         const std::string& y);

class ChartRoute {
 public:
  // `upstream` is an address template holding "{z}", "{x}" and "{y}"; "" leaves the route off.
  // Tiles are kept on disk until `max_cache_bytes` are; later tiles pass through unkept.
  ChartRoute(std::string upstream, std::filesystem::path cache_dir,
             std::uintmax_t max_cache_bytes = kDefaultChartCacheBytes);

  Reply tile(const std::string& z, const std::string& x, const std::string& y);

  std::uintmax_t cachedBytes() const { return cached_bytes_; }

 private:
  std::filesystem::path cachedFile(const TileAddress& tile) const;
  void keep(const std::filesystem::path& file, const std::string& bytes);

  std::string upstream_;
  std::filesystem::path cache_dir_;
  std::uintmax_t max_cache_bytes_;
  std::atomic<std::uintmax_t> cached_bytes_{0};  // counted at start, then as tiles are written
};

}  // namespace tarrowind::server
