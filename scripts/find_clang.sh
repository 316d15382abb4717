# Sourced by the scripts that build with clang (the fuzz targets, the
# sanitizer build): find_clang prints the path of clang++, or says what to
# install and fails.
find_clang() {
  local candidate
  for candidate in clang++-14 clang++; do
    if command -v "$candidate" >/dev/null 2>&1; then
      command -v "$candidate"
      return 0
    fi
  done
  echo "clang++ not found; scripts/setup.sh installs it (clang-14, libclang-rt-14-dev)." >&2
  return 1
}
