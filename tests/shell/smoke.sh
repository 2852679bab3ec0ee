#!/usr/bin/env bash
# Starts the desktop program under Xvfb and a private session bus with a synthetic page bundle and
# checks: the page's first script runs with the bridge, an /engine/ read answers, the page process
# runs in bubblewrap's namespaces, every answer carries the content policy and an inline script is
# refused, a sandboxed frame's calls are refused, the offline worker cannot register, a second
# start hands over and exits 0, a start with no reachable bus is kept off the same data by the
# lock, a version change clears the web caches while keeping the page's local storage, a restart
# asked by the page starts the program again, the pages and a screen read work with no network,
# every screen of web/dist (when built) draws with no network, and fatal start-up errors are
# reported.
# The page reports each step through the notify command; the test reads those calls off the bus.
# With a stand-in tray host it checks close-to-tray and the tray menu; without one, that closing
# the window quits.
# Usage: smoke.sh TARROWIND_BINARY SOURCE_ROOT DESKTOP_PROBE
set -uo pipefail

program=$1
root=$2
probe=$3
if [ -z "${TARROWIND_SMOKE_INNER:-}" ]; then
  export TARROWIND_SMOKE_INNER=1
  exec timeout 290 xvfb-run -a -s "-screen 0 1400x1000x24" dbus-run-session -- bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# The web process sandbox needs bubblewrap able to make namespaces; say so plainly when it cannot
# rather than let the window come up blank.
if ! bwrap_error=$(bwrap --ro-bind / / --unshare-all --die-with-parent true 2>&1); then
  echo "FAIL: bubblewrap cannot make namespaces here, so the page process cannot be sandboxed:"
  echo "$bwrap_error"
  exit 1
fi

fail() {
  echo "FAIL: $*"
  echo "--- notifications seen:"; grep -o 'string "[^"]*' "$work/bus.txt" | sed 's/string "//' | grep -v '^$'
  echo "--- program output:"; cat "$work"/run*.log 2>/dev/null
  exit 1
}

export LOCALAPPDATA=$work/data
# Downloads land in the home folder when it has no Downloads folder.
export HOME=$work/home
mkdir -p "$HOME"
export TARROWIND_BUNDLE_FILE=$work/smoke.twb
# Xvfb has no GPU: draw in software so the window's content shows.
export WEBKIT_DISABLE_DMABUF_RENDERER=1
node "$root/tools/pack-bundle/pack-bundle.mjs" "$root/tests/shell/smoke_pages" "$TARROWIND_BUNDLE_FILE" >/dev/null ||
  fail "could not pack the test pages"

# A fresh notification daemon before each start: it shows only so many notifications at once.
daemon=
fresh_notifications() {
  [ -n "$daemon" ] && kill "$daemon" 2>/dev/null && wait "$daemon" 2>/dev/null
  /usr/lib/notification-daemon/notification-daemon >/dev/null 2>&1 &
  daemon=$!
  pids+=($daemon)
  sleep 0.3
}
fresh_notifications
dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" >>"$work/bus.txt" 2>&1 &
pids+=($!)

# Waits up to 60 s for a notification whose body starts with $1.
await() {
  for _ in $(seq 1 300); do
    grep -q "string \"$1" "$work/bus.txt" && return 0
    sleep 0.2
  done
  fail "no notification \"$1\""
}

# Waits up to 20 s for the window to be shown ($1 = 0) or hidden ($1 = 1).
await_window() {
  for _ in $(seq 1 100); do
    "$probe" shown Tarrowind
    [ $? -eq "$1" ] && return 0
    sleep 0.2
  done
  fail "the window did not become $([ "$1" -eq 0 ] && echo shown || echo hidden)"
}

# Waits up to 20 s for the program to end; fails unless it ends with status 0.
await_exit() {
  for _ in $(seq 1 100); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.2
  done
  kill -0 "$first" 2>/dev/null && fail "the program did not end: $1"
  wait "$first"
  status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status: $1"
}

# The page process among the program's descendants.
web_process() {
  local pid
  for pid in $(pgrep WebKitWebProces); do
    local up=$pid
    while [ "$up" -gt 1 ]; do
      [ "$up" -eq "$1" ] && echo "$pid" && return
      up=$(awk '{print $4}' "/proc/$up/stat" 2>/dev/null || echo 1)
    done
  done
}

start() {
  "$program" >"$work/run$1.log" 2>&1 &
  first=$!
  pids+=($first)
}

stop() {
  kill -TERM "$first"
  for _ in $(seq 1 100); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.2
  done
  wait "$first"
  status=$?
  [ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM"
}

sleep 0.5
start 1
await "first-script"
grep -q 'string "first-script [0-9]* desktopHost=true' "$work/bus.txt" || fail "desktopHost is not set"
await "storage null"
await "engine 200 application/json"
await "unknown Unknown command \"no_such_command\"."
await "missing Command \"notify\" needs the text argument \"body\"."
await "links blank=true plain=false"
await "policy default-src 'self'; script-src 'self';"
grep -qF "string \"policy default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob: https:; font-src 'self'; connect-src 'self' https:; worker-src 'self'; manifest-src 'self'; object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'none'\"" "$work/bus.txt" ||
  fail "the page's answer does not carry the whole content policy"
await "inline-script ran=false"
await "worker refused"
await "foreign handler=undefined bridge=undefined"
await "foreign reply Commands are accepted only from Tarrowind's own pages."
grep -q "foreign frame got through" "$work/bus.txt" && fail "a sandboxed frame's call reached a command"
renderer=$(web_process "$first")
[ -n "$renderer" ] || fail "no page process under the program"
for kind in pid net mnt; do
  [ "$(readlink "/proc/$renderer/ns/$kind")" != "$(readlink "/proc/$first/ns/$kind")" ] ||
    fail "the page process shares the program's $kind namespace"
done
echo "ok: the page process is sandboxed, answers carry the content policy, a foreign frame is refused"
for _ in $(seq 1 100); do
  [ -f "$HOME/smoke-export.csv" ] && break
  sleep 0.2
done
[ "$(cat "$HOME/smoke-export.csv" 2>/dev/null)" = "synthetic,1" ] || fail "the page's export was not saved"
echo "ok: first script, bridge checks, link handling, an export and an /engine/ read"

timeout 30 "$program" >"$work/run-second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status"
kill -0 "$first" 2>/dev/null || fail "the first instance ended when the second started"
[ "$(grep -c 'string "first-script' "$work/bus.txt")" -eq 1 ] || fail "the second start loaded a page"
echo "ok: a second start hands over and exits 0"

DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus timeout 30 "$program" >"$work/run-nobus.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "a start with no bus ended with status $status"
grep -q "already running" "$work/run-nobus.log" || fail "a start with no bus ran a second copy"
echo "ok: with no bus the lock keeps a second copy off the data"

stop
marker=$LOCALAPPDATA/com.tarrowind.app/version.txt
[ "$(cat "$marker")" = "0.1.75" ] || fail "the marker does not hold 0.1.75"

printf '0.1.74\n' >"$marker"
profile=$LOCALAPPDATA/com.tarrowind.app/WebKit
mkdir -p "$profile/CacheStorage/old-version" "$profile/WebKitCache/old-version"
fresh_notifications
start 2
await "storage kept"
[ ! -e "$profile/CacheStorage/old-version" ] || fail "the worker caches survived the version change"
[ ! -e "$profile/WebKitCache/old-version" ] || fail "the HTTP cache survived the version change"
[ "$(cat "$marker")" = "0.1.75" ] || fail "the marker was not rewritten"
echo "ok: a version change clears the caches and keeps local storage"

await "restarting"
await "after-restart"
kill -0 "$first" 2>/dev/null || fail "the restarted program is not running"
stop
echo "ok: a restart asked by the page starts the program again with its storage"

# No network at all (a namespace with only a down loopback): the embedded pages and the engine's
# reads still answer.
: >"$work/bus.txt"
fresh_notifications
unshare --net "$program" >"$work/run-offline.log" 2>&1 &
first=$!
pids+=($first)
await "first-script"
await "engine 200 application/json"
await "dashboard 200 object"
stop
echo "ok: with no network the pages load and a screen read answers from the engine"

# The built screens (make test builds them first) with no network: each must draw text and log no
# failed load.
dist=$root/web/dist
if [ -f "$dist/index.html" ]; then
  cp -r "$dist" "$work/screens"
  screens=$(cd "$work/screens" && find . -name '*.html' ! -name 404.html | sed 's#^\.##' | sort |
    awk '$0 == "/index.html" {print; next} {rest = rest $0 "\n"} END {printf "%s", rest}')
  list=$(printf '"%s",' $screens)
  list="[${list%,}]"
  sed "s#SCREENS_IN_ORDER#$list#" "$root/tests/shell/offline_screens.js" >"$work/screens/offline-screens.js"
  for page in $screens; do
    sed -i '0,/<head>/s#<head>#<head><script src="/offline-screens.js"></script>#' "$work/screens$page"
  done
  node "$root/tools/pack-bundle/pack-bundle.mjs" "$work/screens" "$work/screens.twb" >/dev/null ||
    fail "could not pack the built pages"
  : >"$work/bus.txt"
  fresh_notifications
  LOCALAPPDATA=$work/screens-data TARROWIND_BUNDLE_FILE=$work/screens.twb unshare --net "$program" \
    >"$work/run-screens.log" 2>&1 &
  first=$!
  pids+=($first)
  for page in $screens; do
    await "screen $page chars="
    grep -q "string \"screen $page chars=[1-9][0-9]* failed=0" "$work/bus.txt" ||
      fail "the screen $page did not draw with no network"
  done
  stop
  echo "ok: with no network every built screen draws: $(echo $screens)"
else
  echo "skipped: the built screens with no network (web/dist is not built)"
fi

DISPLAY= WAYLAND_DISPLAY= "$program" >"$work/run-nodisplay.log" 2>&1
status=$?
[ "$status" -ne 0 ] || fail "a start with no display ended with status 0"
grep -q "^error while running the Tarrowind desktop app: " "$work/run-nodisplay.log" ||
  fail "a start with no display did not report the fatal error"
TARROWIND_BUNDLE_FILE=$work/missing.twb "$program" >"$work/run-nobundle.log" 2>&1
[ $? -ne 0 ] && grep -q "^error while running the Tarrowind desktop app: " "$work/run-nobundle.log" ||
  fail "a missing bundle did not end the start with the fatal error"
echo "ok: fatal start-up errors are reported and end with a failure status"

: >"$work/bus.txt"
fresh_notifications
"$probe" tray-host "$work/tray.txt" &
tray_host=$!
pids+=($tray_host)
start 3
await "first-script"
for _ in $(seq 1 100); do
  [ -s "$work/tray.txt" ] && break
  sleep 0.2
done
[ -s "$work/tray.txt" ] || fail "no tray icon registered with the tray host"
sleep 1
"$probe" close Tarrowind || fail "no window to close"
await_window 1
kill -0 "$first" 2>/dev/null || fail "closing the window with a tray host ended the program"
"$probe" menu "$work/tray.txt" "Open Tarrowind" || fail "could not choose Open Tarrowind"
await_window 0
"$probe" close Tarrowind
await_window 1
"$probe" middle-click "$work/tray.txt" || fail "could not click the tray icon"
await_window 0
"$probe" close Tarrowind
await_window 1
"$probe" menu "$work/tray.txt" "Check for updates" || fail "could not choose Check for updates"
await "event check-update null"
await_window 0
"$probe" close Tarrowind
await_window 1
"$probe" menu "$work/tray.txt" "Quit Tarrowind" || fail "could not choose Quit Tarrowind"
await_exit "after Quit Tarrowind with the window hidden"
echo "ok: with a tray host, closing hides the window; the icon and its menu open, check and quit"

kill "$tray_host"
wait "$tray_host" 2>/dev/null
: >"$work/bus.txt"
fresh_notifications
start 4
await "first-script"
sleep 1
"$probe" close Tarrowind || fail "no window to close"
await_exit "after closing the window with no tray host"
echo "ok: with no tray host, closing the window quits"
