#!/usr/bin/env bash
# Makes FOLDER a working folder for Marivelt: copies in the sample funds and
# lists. Files already there are kept, since the user may have edited them.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi

samples="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/samples"
mkdir -p "$1"

for file in "$samples"/*; do
  [[ -f "$file" ]] || continue
  target="$1/$(basename "$file")"
  [[ -e "$target" ]] || cp "$file" "$target"
done
