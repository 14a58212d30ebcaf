#!/usr/bin/env bash
# Runs the OIL fuzzers (dravel and dravel-check) once over every input of fuzz/corpus and
# fuzz/regressions, and the DBC fuzzer over fuzz/corpus_dbc (no fuzzing);
# fails when one of them crashes, hangs or reports a sanitizer finding.
#
#   fuzz/run_inputs.sh [build directory]     (default: build-fuzz)
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$repo/build-fuzz}")"
inputs=()
for f in "$repo"/fuzz/corpus/* "$repo"/fuzz/regressions/*; do
  [ -f "$f" ] && [ "$(basename "$f")" != README.md ] && inputs+=("$f")
done
for fuzzer in dravel_fuzz dravel_fuzz_sjis dravel_fuzz_check; do
  "$build/fuzz/$fuzzer" -timeout=10 -rss_limit_mb=2048 "${inputs[@]}" 2>"$build/$fuzzer-inputs.log" ||
    { cat "$build/$fuzzer-inputs.log" >&2; echo "$fuzzer failed" >&2; exit 1; }
  echo "$fuzzer: ${#inputs[@]} inputs passed"
done
dbc_inputs=("$repo"/fuzz/corpus_dbc/*)
"$build/fuzz/dravel_fuzz_dbc" -timeout=10 -rss_limit_mb=2048 "${dbc_inputs[@]}" 2>"$build/dravel_fuzz_dbc-inputs.log" ||
  { cat "$build/dravel_fuzz_dbc-inputs.log" >&2; echo "dravel_fuzz_dbc failed" >&2; exit 1; }
echo "dravel_fuzz_dbc: ${#dbc_inputs[@]} inputs passed"
