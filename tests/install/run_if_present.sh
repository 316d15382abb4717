#!/usr/bin/env bash
# Runs the command given, or reports it missing with status 77, which the
# test counts as skipped.
if ! command -v "$1" >/dev/null 2>&1; then
  echo "$1 is not installed: not checked"
  exit 77
fi
exec "$@"
