#!/usr/bin/env bash
# Runs dravel on every golden end-to-end case (tests/e2e/cases) and on the
# bundled example with every module under valgrind memcheck, several runs at
# a time. A run fails when memcheck reports an error or a leak (definite,
# indirect or possible) or when its exit status differs from the case's
# expected_status.
#
#   tests/valgrind/run.sh [path/to/dravel]     (default: build/dravel)
#
# Exit status 0 when every run is clean.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"

# One run: run.sh --case DRAVEL SCRATCH CASE_DIR (CASE_DIR "example": the example).
if [ "${1:-}" = "--case" ]; then
  dravel="$2" scratch="$3" dir="$4"
  if [ "$dir" = example ]; then
    name=example
    work="$scratch/work/example"
    mkdir -p "$work"
    cp "$repo/examples/app.oil" "$work/"
    expected=0
    args=(-directnm_canmw -I . -I "$repo/impl" -n out -debug app.oil)
  else
    name="$(basename "$dir")"
    work="$scratch/work/$name"
    mkdir -p "$work"
    (cd "$dir" && find . -type f ! -path './expected_files/*' ! -name args ! -name 'expected_*' \
        -exec cp --parents {} "$work" \;)
    expected=0
    [ -f "$dir/expected_status" ] && expected="$(tr -d '[:space:]' < "$dir/expected_status")"
    args=()
    [ -f "$dir/args" ] && mapfile -t args < "$dir/args"
  fi
  log="$scratch/$name.log"
  status=0
  (cd "$work" && valgrind -q --tool=memcheck --error-exitcode=99 --leak-check=full \
      --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
      --log-file="$log" "$dravel" "${args[@]}" >/dev/null 2>&1) || status=$?
  if [ "$status" -eq 99 ] || [ -s "$log" ]; then
    echo "FAIL $name: memcheck findings"
    cat "$log"
    exit 1
  fi
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL $name: exit status $status, expected $expected"
    exit 1
  fi
  exit 0
fi

dravel="$(realpath "${1:-$repo/build/dravel}")"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
[ -x "$dravel" ] || { echo "no dravel at $dravel" >&2; exit 2; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

runs=("$repo"/tests/e2e/cases/*/ example)
failed=0
printf '%s\0' "${runs[@]}" | xargs -0 -n1 -P "$(nproc)" "$0" --case "$dravel" "$scratch" || failed=1
echo "valgrind memcheck: ${#runs[@]} runs, $(ls "$scratch"/*.log | wc -l) logs, $(grep -l . "$scratch"/*.log | wc -l) with findings"
[ "$failed" -eq 0 ]
