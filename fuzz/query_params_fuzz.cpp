// libFuzzer harness for query strings: percent-decoding, the canonical read the server caches
// on, and the base64url JSON parameters `personal` and `bias`. The input is the query text; its
// bytes are also sent as the two JSON parameters, encoded. Refusals are exceptions.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "api/params.hpp"
#include "request_fuzz_support.hpp"
#include "server/read_cache.hpp"

namespace {

std::string base64Url(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    count += 8;
    while (count >= 6) {
      count -= 6;
      out += kAlphabet[(bits >> count) & 63];
    }
  }
  if (count > 0) out += kAlphabet[(bits << (6 - count)) & 63];
  return out;
}

void readQuery(const std::string& text) {
  using namespace tarrowind;
  (void)server::ReadCache::canonicalRead("/engine/read/dashboard?" + text);
  try {
    const api::Query query = api::parseQueryString(text);
    (void)api::atParam(query);
    (void)api::personalParam(query);
    (void)api::biasParam(query);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = tarrowind::fuzz::textOf(data, size);
  readQuery(std::string(input));
  const std::string deep = tarrowind::fuzz::deepened(input);
  readQuery("personal=" + base64Url(deep) + "&bias=" + base64Url(deep));
  readQuery("personal=" + base64Url(input) + "&bias=" + base64Url(input));
  return 0;
}
