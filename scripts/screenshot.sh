#!/usr/bin/env bash
# Starts Marivelt on the sample workspace under a virtual X display and
# saves a picture of the screen:
#   scripts/screenshot.sh [OUTPUT.png] [SECONDS]
# Also needs xwd and ImageMagick, which it installs when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
output=$(realpath -m "${1:-marivelt-screenshot.png}")
wait_seconds=${2:-3}

scripts/setup.sh
if ! command -v xwd >/dev/null || ! command -v convert >/dev/null; then
  apt-get install -y -q --no-install-recommends x11-apps imagemagick >/dev/null
fi
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target marivelt marivelt_help >/dev/null
scripts/prepare_workspace.sh workspace

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
(cd workspace && DISPLAY=$display exec ../build/bin/marivelt) &
app=$!
sleep "$wait_seconds"
DISPLAY=$display xwd -root -silent | convert xwd:- "png:$output"
echo "saved $output"
