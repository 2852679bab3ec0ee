#!/usr/bin/env bash
# Installs what the build and the tests need on a Debian 12 machine, and nothing when all is present.
# Debian packages come from apt-get; the page toolchain (once web/ exists) from `npm ci`.
# `setup.sh fuzz` (make fuzz) also installs clang and its libFuzzer and sanitizer runtimes.
set -euo pipefail
cd "$(dirname "$0")/.."

debian_packages=(
  cmake ninja-build g++ make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsimdjson-dev libcli11-dev libicu-dev
  libcurl4-openssl-dev libcpp-httplib-dev libbrotli-dev zlib1g-dev
  libsqlite3-dev libpqxx-dev postgresql wrk curl
  chromium
  libgtk-3-dev libwebkit2gtk-4.1-dev libayatana-appindicator3-dev libnotify-dev libsodium-dev
  librsvg2-common minisign xvfb xauth dbus dbus-bin dbus-x11 notification-daemon
  bubblewrap xdg-dbus-proxy
)

# The runtimes are only recommended by clang, and recommendations are not installed.
if [ "${1:-}" = fuzz ]; then debian_packages+=(clang libclang-rt-14-dev); fi

missing=()
for package in "${debian_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done

# The data tools' own tests run on Node.
command -v node >/dev/null || missing+=(nodejs)

if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Again whenever the lock file is newer than the last install (after a merge that changed it).
if [ -f web/package-lock.json ] &&
  { [ ! -d web/node_modules ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; }; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
