// GET /api/chart?z=&x=&y=: nautical chart tiles passed through from a configured tile server and
// kept on disk, so each tile is fetched from upstream once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/reply.hpp"

namespace tarrowind::server {

inline constexpr int kMaxChartZoom = 18;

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
  ChartRoute(std::string upstream, std::filesystem::path cache_dir);

  Reply tile(const std::string& z, const std::string& x, const std::string& y) const;

 private:
  std::filesystem::path cachedFile(const TileAddress& tile) const;

  std::string upstream_;
  std::filesystem::path cache_dir_;
};

}  // namespace tarrowind::server
