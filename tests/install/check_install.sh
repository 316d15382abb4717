#!/usr/bin/env bash
# Installs a build into a temporary prefix, checks that every file lands where
# the desktop and the programs look for it and nothing else is installed, and
# runs the installed batch tool in a folder that holds only fund files, as a
# user would: its searches must find the tables in the installed data folder.
#
# usage: check_install.sh CMAKE BUILD_DIR SAMPLES_DIR APP_ID
set -euo pipefail

cmake=$1 build=$2 samples=$3 id=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
prefix=$root/prefix

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected="bin/marivelt
bin/marivelt-cli
share/applications/$id.desktop
share/icons/hicolor/scalable/apps/$id.svg
share/marivelt/.marivelt/fts
share/marivelt/alloc_max.ini
share/marivelt/allocate.ini
share/marivelt/allocate2.ini
share/marivelt/marivelt.qch
share/marivelt/marivelt.qhc
share/metainfo/$id.metainfo.xml"
installed=$(cd "$prefix" && find . -type f -printf '%P\n' | LC_ALL=C sort)
if [[ "$installed" != "$expected" ]]; then
  echo "installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$installed") || true
  exit 1
fi

# The desktop entry starts an installed program and shows the installed
# icon; the metainfo names that entry.
entry=$prefix/share/applications/$id.desktop
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
if [[ ! -x "$prefix/bin/$program" ]] || ! grep -qx "Icon=$id" "$entry"; then
  echo "$entry: Exec= or Icon= names no installed file"
  exit 1
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate-tree --no-net "$prefix" >/dev/null
fi

funds=$root/funds
mkdir "$funds"
cp "$samples"/*.mfd "$samples"/ten-funds.lst "$funds"
cd "$funds"
cli=$prefix/bin/marivelt-cli
six=("NYSE Composite 21 s2 NYSEX.mfd" "Dow Jones Industrials 19 s1 DJIAX.mfd" "Swiss Pension LPP60 14 it LPPSX.mfd"
     "Treasury 10 Year 21 b3 TTENX.mfd" "Treasury 1 Year 21 b1 TONEX.mfd" "Gold 21 it GOLDX.mfd")

# A six-fund report is 9 lines (the six funds, a blank, two headings) and
# one line per row of the table its search reads: 1287 rows in
# allocate2.ini (10% to 50%), 11628 in allocate.ini (5% to 75%). The
# ten-fund report is 9 lines for each of the 210 choices in alloc_max.ini.
check_report() {
  local report=$1 lines=$2
  local counted
  counted=$(wc -l <"$report")
  if ((counted != lines)); then
    echo "$report has $counted lines, expected $lines"
    exit 1
  fi
}
"$cli" six "${six[@]}" --range 10-50 --rows all --out narrow.off >/dev/null
check_report narrow.off $((9 + 1287))
"$cli" six "${six[@]}" --range 5-75 --rows all --out wide.off >/dev/null
check_report wide.off $((9 + 11628))
"$cli" ten ten-funds.lst --out ten.off >/dev/null
check_report ten.off $((9 * 210))
echo "installed into $prefix: files as expected; marivelt-cli found its tables from $funds"
