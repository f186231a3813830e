#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UBSan
# into build-fuzz/, replays the saved regression inputs of each, then fuzzes
# each target for SECONDS (default 60) from its seed corpus. Prints one line
# per target with its time and number of executions; exits non-zero when a
# target crashed (the input is left in build-fuzz/crashes/; once fixed, move
# it into fuzz/regressions/<target>/ so it is replayed from then on).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}

CC=clang CXX=clang++ cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"

targets=(fuzz_sql_lexer fuzz_procedure fuzz_ini fuzz_cipher fuzz_text)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build-fuzz/crashes
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

failed=0
summary=()
for t in "${targets[@]}"; do
  corpus="$work/$t"
  mkdir -p "$corpus"
  cp fuzz/corpus/"$t"/* "$corpus"/ 2>/dev/null || true
  # The demo's procedures and statements seed the statement targets.
  case "$t" in
    fuzz_procedure|fuzz_sql_lexer) cp server/company/procedures/*.sql "$corpus"/ ;;
  esac

  if compgen -G "fuzz/regressions/$t/*" >/dev/null; then
    if ! "build-fuzz/$t" fuzz/regressions/"$t"/* >"$work/$t.replay.log" 2>&1; then
      echo "$t: a regression input fails again" >&2
      tail -40 "$work/$t.replay.log" >&2
      failed=1
      continue
    fi
  fi

  log="$work/$t.log"
  # Run in the scratch folder: statements may make files of their own.
  if (cd "$work" && "$root/build-fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="$root/build-fuzz/crashes/$t-" "$corpus") >"$log" 2>&1; then
    status=ok
  else
    status=CRASH
    failed=1
    tail -60 "$log" >&2
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  summary+=("$t: ${seconds}s, ${runs} executions, $status")
done

printf '%s\n' "${summary[@]}"
exit "$failed"
