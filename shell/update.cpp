// Update manifest, check, signed download and AppImage install.
#include "shell/update.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "shell/minisign.hpp"
#include "shell/semver.hpp"

namespace tarrowind::shell {

namespace fs = std::filesystem;

const std::vector<std::string>& updateTargetKeys() {
  static const std::vector<std::string> keys = {"linux-x86_64-appimage", "linux-x86_64"};
  return keys;
}

UpdateConfig updateConfigFrom(const core::Settings& settings, std::string_view current_version) {
  UpdateConfig config;
  config.current_version = std::string(current_version);
  config.public_key = settings.update_public_key;
  std::string host = settings.release_host;
  while (!host.empty() && host.back() == '/') host.pop_back();
  if (!host.empty()) config.endpoints.push_back(host + "/latest.json");
  return config;
}

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The value of the field "name:value" among a trusted comment's whitespace-separated fields.
std::optional<std::string> commentField(std::string_view comment, std::string_view name) {
  const std::string prefix = std::string(name) + ":";
  std::size_t at = 0;
  while (at < comment.size()) {
    const auto start = comment.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const auto end = std::min(comment.find_first_of(" \t", start), comment.size());
    const std::string_view field = comment.substr(start, end - start);
    if (field.starts_with(prefix)) return std::string(field.substr(prefix.size()));
    at = end;
  }
  return std::nullopt;
}

std::string textField(const core::Json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::string expandEndpoint(std::string_view address, std::string_view current_version) {
  std::string expanded(address);
  const std::pair<std::string_view, std::string_view> values[] = {
      {"current_version", current_version},
      {"target", "linux"},
      {"arch", "x86_64"},
      {"bundle_type", "appimage"},
  };
  for (const auto& [name, value] : values) {
    replaceAll(expanded, "{{" + std::string(name) + "}}", value);
    replaceAll(expanded, "%7B%7B" + std::string(name) + "%7D%7D", value);
    replaceAll(expanded, "%7b%7b" + std::string(name) + "%7d%7d", value);
  }
  return expanded;
}

core::Json updateObject(const UpdateOffer& offer) {
  core::Json object = core::Json::object();
  object["version"] = offer.version;
  object["currentVersion"] = offer.current_version;
  object["date"] = offer.date;
  object["body"] = offer.body;
  object["rawJson"] = offer.raw;
  return object;
}

std::optional<UpdateOffer> offerFromManifest(const core::Json& manifest,
                                             std::string_view current_version) {
  if (!manifest.is_object()) throw UpdateError("the update manifest is not a JSON object");
  std::string version = textField(manifest, "version");
  if (version.empty()) version = textField(manifest, "name");
  auto release = parseSemanticVersion(version);
  if (!release) throw UpdateError("the update manifest has no valid version");
  auto platforms = manifest.find("platforms");
  if (platforms == manifest.end() || !platforms->is_object()) {
    throw UpdateError("the update manifest has no platforms");
  }
  auto running = parseSemanticVersion(current_version);
  if (running && compareVersions(*release, *running) <= 0) return std::nullopt;

  for (const auto& key : updateTargetKeys()) {
    auto entry = platforms->find(key);
    if (entry == platforms->end()) continue;
    if (!entry->is_object())
      throw UpdateError("the update manifest's entry for " + key + " is not an object");
    PlatformEntry platform{key, textField(*entry, "url"), textField(*entry, "signature")};
    if (platform.url.empty() || platform.signature.empty()) {
      throw UpdateError("the update manifest's entry for " + key + " lacks url or signature");
    }
    if (version.starts_with('v')) version.erase(0, 1);
    return UpdateOffer{version,
                       std::string(current_version),
                       textField(manifest, "pub_date"),
                       textField(manifest, "notes"),
                       manifest,
                       platform};
  }
  throw UpdateError("the update manifest has no entry for " + updateTargetKeys().front());
}

std::optional<UpdateOffer> checkForUpdate(const UpdateConfig& config, const Fetch& fetch) {
  if (config.endpoints.empty()) throw UpdateError("no update source is configured");
  // Offer nothing that could not be verified afterwards.
  if (config.public_key.empty()) throw UpdateError("no update public key is configured");
  std::string failures;
  for (const auto& endpoint : config.endpoints) {
    const std::string address = expandEndpoint(endpoint, config.current_version);
    try {
      FetchAnswer answer = fetch(address, "application/json");
      if (answer.status == 204) return std::nullopt;
      if (answer.status < 200 || answer.status > 299) {
        throw UpdateError(address + " answered status " + std::to_string(answer.status));
      }
      core::Json manifest = core::Json::parse(answer.body, nullptr, false);
      if (manifest.is_discarded()) throw UpdateError(address + " answered no JSON");
      return offerFromManifest(manifest, config.current_version);
    } catch (const std::exception& error) {
      if (!failures.empty()) failures += "; ";
      failures += error.what();
    }
  }
  throw UpdateError(failures);
}

void checkSignedRelease(std::string_view trusted_comment, const UpdateOffer& offer) {
  const auto version = commentField(trusted_comment, "version");
  const auto platform = commentField(trusted_comment, "platform");
  if (!version || !platform) {
    throw UpdateError("the update's signature does not name its version and platform");
  }
  const auto signed_version = parseSemanticVersion(*version);
  const auto offered = parseSemanticVersion(offer.version);
  if (!signed_version || !offered || compareVersions(*signed_version, *offered) != 0) {
    throw UpdateError("the update's signature is for version " + *version +
                      ", the manifest offers " + offer.version);
  }
  const auto running = parseSemanticVersion(offer.current_version);
  if (!running || compareVersions(*signed_version, *running) <= 0) {
    throw UpdateError("the update's signature is for version " + *version +
                      ", not newer than the running " + offer.current_version);
  }
  if (*platform != offer.entry.key) {
    throw UpdateError("the update's signature is for " + *platform + ", not " + offer.entry.key);
  }
}

std::string downloadVerified(const UpdateConfig& config, const UpdateOffer& offer,
                             const Fetch& fetch) {
  if (config.public_key.empty()) throw UpdateError("no update public key is configured");
  FetchAnswer answer = fetch(offer.entry.url, "application/octet-stream");
  if (answer.status < 200 || answer.status > 299) {
    throw UpdateError("the download answered status " + std::to_string(answer.status));
  }
  if (auto problem = verifyMinisign(answer.body, offer.entry.signature, config.public_key)) {
    throw UpdateError("the update's signature check failed: " + *problem);
  }
  checkSignedRelease(trustedComment(offer.entry.signature), offer);
  return std::move(answer.body);
}

void installAppImage(std::string_view image, const fs::path& target) {
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string pattern = (folder / ".tarrowind-update-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw UpdateError("could not make a temporary folder beside " + target.string() + ": " +
                      std::strerror(errno));
  }
  const fs::path temporary(pattern);
  const fs::path staged = temporary / target.filename();
  auto cleanUp = [&] {
    std::error_code ignored;
    fs::remove_all(temporary, ignored);
  };
  const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
  bool written = fd >= 0;
  for (std::string_view rest = image; written && !rest.empty();) {
    ssize_t done = ::write(fd, rest.data(), rest.size());
    if (done < 0 && errno == EINTR) continue;
    if (done < 0)
      written = false;
    else
      rest.remove_prefix(static_cast<std::size_t>(done));
  }
  const int write_error = errno;
  if (fd >= 0) {
    written = written && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
  }
  if (!written) {
    cleanUp();
    throw UpdateError("could not write the update: " + std::string(std::strerror(write_error)));
  }
  ::chmod(staged.c_str(), 0755);
  if (::rename(staged.c_str(), target.c_str()) != 0) {
    const int rename_error = errno;
    cleanUp();
    throw UpdateError("could not replace " + target.string() + ": " + std::strerror(rename_error));
  }
  cleanUp();
}

Updater::Updater(UpdateConfig config, Fetch fetch, std::optional<fs::path> installed_image)
    : config_(std::move(config)),
      fetch_(std::move(fetch)),
      installed_image_(std::move(installed_image)) {}

CommandResult Updater::check() {
  try {
    auto offer = checkForUpdate(config_, fetch_);
    return CommandResult::success(offer ? updateObject(*offer) : core::Json(nullptr));
  } catch (const std::exception& error) {
    return CommandResult::failure(error.what());
  }
}

CommandResult Updater::downloadAndInstall() {
  std::lock_guard lock(install_mutex_);
  try {
    if (!installed_image_) {
      throw UpdateError(
          "this copy of Tarrowind was not started from its AppImage; install the "
          "update with the tool that installed it");
    }
    auto offer = checkForUpdate(config_, fetch_);
    if (!offer) return CommandResult::success();
    installAppImage(downloadVerified(config_, *offer, fetch_), *installed_image_);
    return CommandResult::success();
  } catch (const std::exception& error) {
    return CommandResult::failure(error.what());
  }
}

}  // namespace tarrowind::shell
