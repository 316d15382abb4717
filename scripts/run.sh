#!/usr/bin/env bash
# Installs what is missing, builds, and starts Marivelt in its workspace.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

cmake -S . -B build -G Ninja
cmake --build build --target marivelt

# The program opens its tables and fund files by bare name, so it runs in a
# folder that holds them.
mkdir -p workspace
for table in allocate.ini allocate2.ini alloc_max.ini; do
  cp -u "data/$table" workspace/
done
cd workspace
exec ../build/src/ui/marivelt "$@"
