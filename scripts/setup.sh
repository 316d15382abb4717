#!/usr/bin/env bash
# Installs what Marivelt needs to build, test and run, from Debian's packages,
# and generates the comma locale the tests run under a second time.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-documentation-tools libqt6sql6-sqlite libqt6svg6 qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  libcsv-dev
  xvfb xauth
  desktop-file-utils appstream
  poppler-utils
  parallel
  mold
  locales
  fonts-noto-mono
)

# The test command runs the window, app, files and batch tests a second time
# under this locale, which writes a decimal comma.
comma_locale=de_DE.UTF-8

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

# locale -a names it in lower case without the dash: de_DE.utf8.
has_comma_locale() {
  locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'
}

if ((${#missing[@]} == 0)) && has_comma_locale; then
  exit 0
fi

needed=("${missing[@]}")
has_comma_locale || needed+=("the locale ${comma_locale}")
sudo=()
if ((EUID != 0)); then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: root rights are needed to install: ${needed[*]}" >&2
    echo "setup: run this script as root, or install them with your package manager." >&2
    exit 1
  fi
fi

if ((${#missing[@]} > 0)); then
  echo "setup: installing ${missing[*]}"
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: apt-get not found; install these packages by hand: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! "${sudo[@]}" apt-get update -q || ! "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "setup: could not install ${missing[*]} from the package archive." >&2
    echo "setup: check the network connection and the apt sources, then run again." >&2
    exit 1
  fi
fi

if ! has_comma_locale; then
  echo "setup: generating the locale ${comma_locale}"
  # Enabled in locale.gen, it is generated again when the locales package is upgraded.
  if grep -qx "# *${comma_locale} UTF-8" /etc/locale.gen; then
    "${sudo[@]}" sed -i "s/^# *${comma_locale} UTF-8\$/${comma_locale} UTF-8/" /etc/locale.gen
  elif ! grep -qx "${comma_locale} UTF-8" /etc/locale.gen; then
    echo "${comma_locale} UTF-8" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
  fi
  if ! "${sudo[@]}" locale-gen || ! has_comma_locale; then
    echo "setup: could not generate the locale ${comma_locale}; enable it in /etc/locale.gen and run locale-gen." >&2
    exit 1
  fi
fi
