#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format (.clang-format at the
# root) makes of it, naming the files.
#   tools/check_format.sh          check
#   tools/check_format.sh --fix    format them in place
# The files are those git tracks; outside a git checkout (an unpacked copy of the sources)
# they are the .cpp and .h files of the project's folders.  clang-format takes them in
# batches, several batches at once: one call per file would spend most of its time
# starting clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check_format: clang-format is not installed (./build.sh check installs it)" >&2
  exit 1
fi

files=()
if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  dirs=()
  for d in app bench cmake fuzz src tests tools; do
    [ -d "$d" ] && dirs+=("$d")
  done
  if [ ${#dirs[@]} -gt 0 ]; then
    mapfile -t files < <(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
  fi
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check_format: found no C++ files to check in $(pwd)" >&2
  exit 1
fi

jobs=$(nproc 2>/dev/null || echo 2)
batch=40

if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n "$batch" -P "$jobs" clang-format -i
  exit 0
fi

# clang-format goes on through a batch after a file that differs and names every place
# that does ("<file>:<line>:<column>: error: code should be clang-formatted").
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
printf '%s\0' "${files[@]}" | xargs -0 -n "$batch" -P "$jobs" clang-format --dry-run -Werror 2>"$log" >/dev/null ||
  status=$?
mapfile -t bad < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' "$log" | LC_ALL=C sort -u)
if [ ${#bad[@]} -gt 0 ]; then
  printf '%s\n' "${bad[@]}"
  echo "check_format: ${#bad[@]} file(s) differ from .clang-format (tools/check_format.sh --fix formats them)"
  exit 1
fi
if [ "$status" -ne 0 ]; then
  # clang-format failed for another reason (an unreadable file, a broken .clang-format).
  cat "$log" >&2
  echo "check_format: clang-format failed (exit status $status)" >&2
  exit 1
fi
echo "check_format: ${#files[@]} files follow .clang-format"
