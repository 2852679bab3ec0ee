#!/usr/bin/env bash
# Renders public/icon.svg into the PNG icons the manifest and the head name, with headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../public"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for pair in 512:icon-512.png 192:icon-192.png 180:apple-touch-icon.png; do
  size=${pair%%:*}
  out=${pair#*:}
  printf '<html><body style="margin:0;background:#08090a"><img src="file://%s/icon.svg" width="%s" height="%s" style="display:block"></body></html>' \
    "$PWD" "$size" "$size" >"$work/page.html"
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1 \
    --screenshot="$PWD/$out" --window-size="$size,$size" "file://$work/page.html" 2>/dev/null
done
