#!/usr/bin/env bash
# Runs both fuzzers once over every input of fuzz/corpus and
# fuzz/regressions (no fuzzing); fails when one of them crashes, hangs or
# reports a sanitizer finding.
#
#   fuzz/run_inputs.sh [build directory]     (default: build-fuzz)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$repo/build-fuzz}")"
inputs=()
for f in "$repo"/fuzz/corpus/* "$repo"/fuzz/regressions/*; do
  [ -f "$f" ] && [ "$(basename "$f")" != README.md ] && inputs+=("$f")
done
for fuzzer in dravel_fuzz dravel_fuzz_sjis; do
  "$build/fuzz/$fuzzer" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" 2>"$build/$fuzzer-inputs.log" ||
    { cat "$build/$fuzzer-inputs.log" >&2; echo "$fuzzer failed" >&2; exit 1; }
  echo "$fuzzer: ${#inputs[@]} inputs passed"
done
