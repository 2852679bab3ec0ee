// The page bundle: a read-only table from key ("/index.html") to the file's bytes. Packed bundles
// (tools/pack-bundle.mjs) hold Brotli-compressed bytes; a bundle read from a folder holds them
// plain.
//
// Packed format, little-endian: "TWBUNDLE", u32 entry count, then per entry u32 key length, key,
// u32 plain size, u32 stored size, stored bytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarrowind::assets {

struct BundleEntry {
  std::string_view stored;  // Brotli bytes when `brotli`, else the file itself
  std::size_t plain_size = 0;
  bool brotli = false;
};

struct ServedAsset {
  std::string key;
  std::string_view content_type;
  std::string body;  // plain bytes
};

class BundleTable {
 public:
  // Views into `packed`, which must outlive the table (the shell's embedded bytes do).
  // Throws std::runtime_error on a malformed table.
  static BundleTable fromPacked(std::string_view packed);
  // Owns a copy of the file's bytes.
  static BundleTable fromPackedFile(const std::filesystem::path& file);
  // Every regular file under `folder`, keyed by its path relative to it. A missing folder is empty.
  static BundleTable fromFolder(const std::filesystem::path& folder);

  const BundleEntry* find(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

  // Resolves the request path and decompresses the file; nothing when even the Today page is
  // absent.
  std::optional<ServedAsset> serve(std::string_view request_path) const;

 private:
  std::shared_ptr<const std::string> owned_;
  std::map<std::string, BundleEntry, std::less<>> entries_;
  std::shared_ptr<std::map<std::string, std::string>> folder_files_;
};

// Plain bytes of an entry; throws std::runtime_error when Brotli data is corrupt.
std::string plainBytes(const BundleEntry& entry);

}  // namespace tarrowind::assets
