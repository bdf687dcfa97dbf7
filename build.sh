#!/usr/bin/env bash
# Set-up, build and run for Debian 12.
#   ./build.sh run    install what is missing, build Release, start the program
#   ./build.sh test   install what is missing, build Debug with sanitizers, run all tests
#   ./build.sh bench  install what is missing, build Release, run the benchmarks
#   ./build.sh check  check the formatting (tools/check_format.sh) and the layers
#                     (tools/check_layers.py); both run, and it fails when either finds
#                     something
#   ./build.sh fuzz [seconds]
#                     install clang as well, build the fuzz targets of fuzz/ with libFuzzer
#                     and the sanitizers, and run each for the given seconds (default 60)
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)

PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-svg-dev qt6-translations-l10n libgl-dev libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfbclient2 firebird-dev firebird3.0-server-core firebird3.0-server
  fonts-ipafont-gothic fonts-ipafont-mincho fontconfig
  xvfb xauth openbox
  python3 clang-format
  cups printer-driver-cups-pdf poppler-utils
)

ensure_packages() {
  # One query for all of them (one per package costs a second or more on a busy machine);
  # a package dpkg does not know is left out of its answer.
  local -A installed=()
  local p status missing=()
  while read -r p status; do
    if [ "$status" = "install ok installed" ]; then installed[$p]=1; fi
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
  for p in "${PACKAGES[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
      sudo=(sudo)
    else
      echo "error: these packages are missing and cannot be installed without root:" >&2
      echo "  ${missing[*]}" >&2
      echo "Run this script as root, or install them with: sudo apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Only for ./build.sh fuzz: clang with its libFuzzer runtime.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

njobs() { nproc 2>/dev/null || echo 2; }

# configure_build <dir> [cmake options...] [-- targets...]: configure, then build the
# targets named (all when none is).
configure_build() {
  local dir=$1; shift
  local opts=() targets=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do opts+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  targets=("$@")
  cmake -S "$ROOT" -B "$dir" -G Ninja "${opts[@]}"
  # Qt's moc step keeps a stamp per library that a header added since the last build
  # does not invalidate under Ninja; dropping the stamps makes it look at every header
  # again (it regenerates only what changed).
  find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$dir" -j "$(njobs)" --target "${targets[@]}"
  else
    cmake --build "$dir" -j "$(njobs)"
  fi
}

case "${1:-}" in
  run)
    ensure_packages
    # Only the program and what it links: the tests and benchmarks are not built for it.
    configure_build build/release -DCMAKE_BUILD_TYPE=Release -- zelvaria
    shift
    exec build/release/app/zelvaria "$@"
    ;;
  test)
    ensure_packages
    # The tests and the replays of the fuzz corpora; the benchmarks are built by bench.
    configure_build build/test -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_WERROR=ON -DZV_BUILD_BENCH=OFF
    export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ctest --test-dir build/test --output-on-failure -j "$(njobs)"
    ;;
  check)
    # The formatting check lists the files git tracks.
    PACKAGES+=(git)
    ensure_packages
    # Both checks run, so that every finding is printed before the check fails.
    failed=0
    tools/check_format.sh || failed=1
    python3 tools/check_layers.py || failed=1
    exit "$failed"
    ;;
  bench)
    ensure_packages
    configure_build build/release -DCMAKE_BUILD_TYPE=Release -- bench_all
    export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
    for b in build/release/bench/bench_*; do
      [ -f "$b" ] && [ -x "$b" ] && "$b" "${@:2}"
    done
    ;;
  fuzz)
    seconds=${2:-60}
    case "$seconds" in ''|*[!0-9]*) echo "usage: $0 fuzz [seconds]" >&2; exit 2 ;; esac
    PACKAGES+=("${FUZZ_PACKAGES[@]}")
    ensure_packages
    # Only the fuzz targets are built: they need no widgets and no program.
    cmake -S "$ROOT" -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DZV_FUZZ=ON -DZV_BUILD_TESTS=OFF -DZV_BUILD_BENCH=OFF
    find build/fuzz -path '*_autogen/timestamp' -delete 2>/dev/null || true
    cmake --build build/fuzz -j "$(njobs)" --target fuzz_all
    export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/tests/lsan.supp:print_suppressions=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    failed=()
    for b in build/fuzz/fuzz/fuzz_*; do
      [ -f "$b" ] && [ -x "$b" ] || continue
      name=${b##*/fuzz_}
      # New inputs go to the build folder's corpus; the checked-in seeds and regressions
      # are read only.  Findings are written to build/fuzz/findings/<name>/.
      # Paths are absolute: the program changes its current folder while it lists files.
      work=$ROOT/build/fuzz/corpus/$name
      findings=$ROOT/build/fuzz/findings/$name
      mkdir -p "$work" "$findings"
      dirs=("$work" "$ROOT/fuzz/corpus/$name")
      [ -d "$ROOT/fuzz/regressions/$name" ] && dirs+=("$ROOT/fuzz/regressions/$name")
      # The report builds and paints every page of a design on both previews: for the full
      # design of its seed some fifty pages and twelve thousand texts, each shaped by Qt
      # (allocations the sanitizers make dear), 8 to 11 s on a busy machine.  An input
      # that keeps it busy several times longer (a chart drawing millions of lines for one
      # wild value) is still a finding like a crash.
      timeout=25
      [ "$name" = report ] && timeout=30
      # The database targets attach anew for every operation and copy the file they read.
      case "$name" in haigodb|qcrows) timeout=60 ;; esac
      # Targets that read design files get the element names of a design as a dictionary.
      opts=()
      case "$name" in design|report) opts+=(-dict="$ROOT/fuzz/dictionaries/design.dict") ;; esac
      # The embedded database engine's threads make LeakSanitizer's stop-the-world crash
      # inside libFuzzer; the suite's replay of the corpus still looks for leaks.
      envs=()
      if [ "$name" = handover ] || [ "$name" = haigodb ] || [ "$name" = qcrows ]; then
        opts+=(-detect_leaks=0)
        envs+=("ASAN_OPTIONS=${ASAN_OPTIONS//detect_leaks=1/detect_leaks=0}")
      fi
      echo "=== $name: ${seconds}s"
      if ! env "${envs[@]}" "$b" -max_total_time="$seconds" -timeout="$timeout" -print_final_stats=1 "${opts[@]}" \
           -artifact_prefix="$findings/" "${dirs[@]}"; then
        failed+=("$name")
      fi
    done
    if [ ${#failed[@]} -gt 0 ]; then
      echo "Findings in: ${failed[*]} (inputs under build/fuzz/findings/; once mended, keep" \
           "each input in fuzz/regressions/<target>/ so that ./build.sh test replays it)" >&2
      exit 1
    fi
    echo "No findings."
    ;;
  *)
    echo "usage: $0 run|test|bench|check|fuzz [seconds]" >&2
    exit 2
    ;;
esac
