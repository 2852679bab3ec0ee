// Loading and serving the page bundle.
#include "bundle_table.hpp"

#include <brotli/decode.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "asset_path.hpp"
#include "content_types.hpp"

namespace tarrowind::assets {
namespace {

constexpr std::string_view kMagic = "TWBUNDLE";

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::uint32_t u32() {
    const auto raw = take(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(raw[i]);
    return value;
  }

  std::string_view take(std::size_t count) {
    if (count > bytes_.size() - at_) throw std::runtime_error("page bundle is truncated");
    const auto part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }

  bool done() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

}  // namespace

BundleTable BundleTable::fromPacked(std::string_view packed) {
  Reader reader(packed);
  if (reader.take(kMagic.size()) != kMagic) throw std::runtime_error("not a page bundle");
  BundleTable table;
  const auto count = reader.u32();
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string key(reader.take(reader.u32()));
    const auto plain_size = reader.u32();
    const auto stored = reader.take(reader.u32());
    if (!key.starts_with('/'))
      throw std::runtime_error("page bundle key without a leading /: " + key);
    table.entries_[key] = {.stored = stored, .plain_size = plain_size, .brotli = true};
  }
  if (!reader.done()) throw std::runtime_error("page bundle has trailing bytes");
  return table;
}

BundleTable BundleTable::fromPackedFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read page bundle " + file.string());
  auto bytes = std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
  auto table = fromPacked(*bytes);
  table.owned_ = std::move(bytes);
  return table;
}

BundleTable BundleTable::fromFolder(const std::filesystem::path& folder) {
  BundleTable table;
  table.folder_files_ = std::make_shared<std::map<std::string, std::string>>();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return table;
  for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    std::ifstream in(item.path(), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto key = "/" + item.path().lexically_relative(folder).generic_string();
    auto& stored = (*table.folder_files_)[key] = std::move(bytes);
    table.entries_[key] = {.stored = stored, .plain_size = stored.size(), .brotli = false};
  }
  return table;
}

const BundleEntry* BundleTable::find(std::string_view key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

std::optional<ServedAsset> BundleTable::serve(std::string_view request_path) const {
  const auto key =
      resolveAssetKey(request_path, [this](std::string_view k) { return find(k) != nullptr; });
  if (!key) return std::nullopt;
  return ServedAsset{
      .key = *key, .content_type = contentTypeFor(*key), .body = plainBytes(*find(*key))};
}

std::string plainBytes(const BundleEntry& entry) {
  if (!entry.brotli) return std::string(entry.stored);
  std::string plain(entry.plain_size, '\0');
  std::size_t decoded_size = plain.size();
  const auto result = BrotliDecoderDecompress(
      entry.stored.size(), reinterpret_cast<const std::uint8_t*>(entry.stored.data()),
      &decoded_size, reinterpret_cast<std::uint8_t*>(plain.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != plain.size()) {
    throw std::runtime_error("page bundle entry does not decompress");
  }
  return plain;
}

}  // namespace tarrowind::assets
