// Builds a packed page bundle in memory, in the format tools/pack-bundle writes, for tests of the
// programs that serve one.
#pragma once

#include <brotli/encode.h>

#include <cstdint>
#include <map>
#include <string>

namespace tarrowind::testing {

inline std::string brotliCompressed(const std::string& plain) {
  std::string out(BrotliEncoderMaxCompressedSize(plain.size()) + 16, '\0');
  std::size_t size = out.size();
  BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                        plain.size(), reinterpret_cast<const std::uint8_t*>(plain.data()), &size,
                        reinterpret_cast<std::uint8_t*>(out.data()));
  out.resize(size);
  return out;
}

// Key ("/index.html") to plain file bytes.
inline std::string packedBundle(const std::map<std::string, std::string>& files) {
  const auto putU32 = [](std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  std::string out = "TWBUNDLE";
  putU32(out, static_cast<std::uint32_t>(files.size()));
  for (const auto& [key, plain] : files) {
    const auto stored = brotliCompressed(plain);
    putU32(out, static_cast<std::uint32_t>(key.size()));
    out += key;
    putU32(out, static_cast<std::uint32_t>(plain.size()));
    putU32(out, static_cast<std::uint32_t>(stored.size()));
    out += stored;
  }
  return out;
}

}  // namespace tarrowind::testing
