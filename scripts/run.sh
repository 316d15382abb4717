#!/usr/bin/env bash
# Installs what is missing, builds, and starts Marivelt in a working folder
# that holds the sample funds, a default list of six and a ten-fund list.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build -G Ninja
cmake --build build --target marivelt marivelt_help

# Fund files, lists and the default list are opened from the working folder;
# the program finds its tables beside itself.
scripts/prepare_workspace.sh workspace
cd workspace
exec ../build/bin/marivelt "$@"
