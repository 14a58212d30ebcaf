#!/usr/bin/env bash
# Runs dravel on every golden end-to-end case (tests/e2e/cases) and on the
# bundled example with every module under valgrind memcheck. A run fails
# when memcheck reports an error or a leak (definite, indirect or possible)
# or when its exit status differs from the case's expected_status.
#
#   tests/valgrind/run.sh [path/to/dravel]     (default: build/dravel)
#
# Exit status 0 when every run is clean.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
dravel="$(realpath "${1:-$repo/build/dravel}")"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
[ -x "$dravel" ] || { echo "no dravel at $dravel" >&2; exit 2; }

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# check NAME WORKDIR EXPECTED_STATUS ARG...: one run under memcheck; 0 when clean.
check() {
  local name="$1" work="$2" expected="$3"
  shift 3
  local log="$scratch/$name.log" status=0
  (cd "$work" && valgrind -q --tool=memcheck --error-exitcode=99 --leak-check=full \
      --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible \
      --log-file="$log" "$dravel" "$@" >/dev/null 2>&1) || status=$?
  if [ "$status" -eq 99 ] || [ -s "$log" ]; then
    echo "FAIL $name: memcheck findings"
    cat "$log"
    return 1
  fi
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL $name: exit status $status, expected $expected"
    return 1
  fi
  return 0
}

runs=0
failed=0
for dir in "$repo"/tests/e2e/cases/*/; do
  name="$(basename "$dir")"
  work="$scratch/work/$name"
  mkdir -p "$work"
  (cd "$dir" && find . -type f ! -path './expected_files/*' ! -name args ! -name 'expected_*' \
      -exec cp --parents {} "$work" \;)
  expected=0
  [ -f "$dir/expected_status" ] && expected="$(tr -d '[:space:]' < "$dir/expected_status")"
  args=()
  [ -f "$dir/args" ] && mapfile -t args < "$dir/args"
  runs=$((runs + 1))
  check "$name" "$work" "$expected" "${args[@]}" || failed=$((failed + 1))
done

work="$scratch/work/example"
mkdir -p "$work"
cp "$repo/examples/app.oil" "$work/"
runs=$((runs + 1))
check example "$work" 0 -directnm_canmw -I . -I "$repo/impl" -n out -debug app.oil || failed=$((failed + 1))

echo "valgrind memcheck: $runs runs, $failed failed"
[ "$failed" -eq 0 ]
