// The update facility: the release manifest ("latest.json") and its check against the running
// version, the signed download, and the install of an AppImage in place. Network access goes
// through a Fetch so the flow runs against any server.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/json.hpp"
#include "core/settings.hpp"
#include "shell/bridge.hpp"
#include "shell/http_fetch.hpp"

namespace tarrowind::shell {

// The manifest keys tried for this program, in order. Releases for Linux ship as an AppImage.
const std::vector<std::string>& updateTargetKeys();

struct UpdateConfig {
  std::vector<std::string> endpoints;
  std::string public_key;
  std::string current_version;
};

// The release host's "latest.json" (none when no release host is set) and the update public key.
UpdateConfig updateConfigFrom(const core::Settings& settings, std::string_view current_version);

// An endpoint with its placeholders ({{current_version}}, {{target}}, {{arch}}, {{bundle_type}},
// plain or percent-encoded) filled in.
std::string expandEndpoint(std::string_view address, std::string_view current_version);

struct PlatformEntry {
  std::string key;  // the manifest key it was found under
  std::string url;
  std::string signature;
};

struct UpdateOffer {
  std::string version;
  std::string current_version;
  std::string date;
  std::string body;
  core::Json raw;
  PlatformEntry entry;
};

// What the page receives: version, currentVersion, date, body, rawJson.
core::Json updateObject(const UpdateOffer& offer);

// A failed check, download, verification or install, with a text naming the cause.
class UpdateError : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The release a manifest offers when it is newer than `current_version`, nothing when it is not.
// Throws UpdateError for a manifest that is not valid or has no entry for this platform.
std::optional<UpdateOffer> offerFromManifest(const core::Json& manifest,
                                             std::string_view current_version);

// Asks each endpoint in turn until one answers; a 204 answer means no update.
std::optional<UpdateOffer> checkForUpdate(const UpdateConfig& config, const Fetch& fetch);

// Checks what the release key signed against what the manifest offers, so an older build cannot
// be served as a newer one: the trusted comment's whitespace-separated "version:" and "platform:"
// fields must name the offered version, newer than the running one, and the entry's platform key.
// Throws UpdateError naming the mismatch.
void checkSignedRelease(std::string_view trusted_comment, const UpdateOffer& offer);

// Downloads the offer's file, verifies it against its signature and checks the signed version
// and platform; the verified bytes.
std::string downloadVerified(const UpdateConfig& config, const UpdateOffer& offer,
                             const Fetch& fetch);

// Replaces the AppImage at `target` with `image`: written to a temporary folder beside it, made
// executable and renamed over it, so the old image stays whole until the new one is complete.
void installAppImage(std::string_view image, const std::filesystem::path& target);

// The bridge's update commands over one check-then-install sequence.
class Updater {
 public:
  // `installed_image`: the AppImage this process runs from ($APPIMAGE), when it runs from one.
  Updater(UpdateConfig config, Fetch fetch, std::optional<std::filesystem::path> installed_image);

  // The update object, or null when the program is current.
  CommandResult check();
  // Downloads, verifies and installs the newest release; null when done.
  CommandResult downloadAndInstall();

 private:
  UpdateConfig config_;
  Fetch fetch_;
  std::optional<std::filesystem::path> installed_image_;
  std::mutex install_mutex_;  // one install at a time
};

}  // namespace tarrowind::shell
