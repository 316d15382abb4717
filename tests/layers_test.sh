#!/usr/bin/env bash
# Each layer includes only the layers below it (engine <- files <- app <-
# ui, cli), and the windows reach files only through the app: a new include
# that breaks this fails here, naming the file and line.
# usage: layers_test.sh SRC_DIR
set -uo pipefail
src=$1
faults=0

# refuse LAYER PATTERN WHY: no file of LAYER includes a header matching PATTERN.
refuse() {
  local found
  found=$(grep -rnE "^#include \"($2)/" "$src/$1" --include='*.cpp' --include='*.hpp')
  if [[ -n $found ]]; then
    echo "$1 includes $3:"
    echo "$found"
    faults=1
  fi
}

refuse engine 'files|app|ui|cli' "a layer above it"
refuse files 'app|ui|cli' "a layer above it"
refuse app 'ui|cli' "a layer above it"
refuse cli 'ui' "the windows"
refuse ui 'files|cli' "files or the batch tool: the windows save and read through the app"
if grep -rnE '^#include <Q' "$src/engine" "$src/files" "$src/app" "$src/cli"; then
  echo "Qt is included below the windows"
  faults=1
fi
exit $faults
