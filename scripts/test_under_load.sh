#!/usr/bin/env bash
# The whole suite on a machine under load, as CI's machines may be: every
# core twice busy, memory and disk under pressure (stress-ng), the tests
# run at twice the cores in parallel, N times in a row (default 5), then
# once one at a time. Stops at the first failed run; the stress processes
# it started are stopped by their pid however it ends.
#   scripts/test_under_load.sh [N] [-- extra ctest arguments]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=5
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  runs=$1
  shift
fi
[ "${1:-}" = "--" ] && shift
command -v stress-ng >/dev/null || { echo "stress-ng is not installed: run scripts/install-deps.sh" >&2; exit 1; }

./build.sh
cores=$(nproc)

# stress-ng and its workers run in a process group of their own, whose id
# is stress-ng's pid: that group, and nothing else, is stopped at the end.
stress_pid=
stop_stress() {
  if [ -n "$stress_pid" ]; then
    kill -TERM -- "-$stress_pid" 2>/dev/null || true
    wait "$stress_pid" 2>/dev/null || true
    kill -KILL -- "-$stress_pid" 2>/dev/null || true
    stress_pid=
  fi
}
trap stop_stress EXIT
trap 'exit 130' INT TERM

setsid stress-ng --cpu $((2 * cores)) --vm 2 --vm-bytes 1G --io 2 --quiet &
stress_pid=$!

cd build
for i in $(seq 1 "$runs"); do
  echo "== run $i of $runs: ctest --parallel $((2 * cores)) under stress-ng"
  ctest --output-on-failure --parallel $((2 * cores)) "$@"
done
echo "== last run: ctest --parallel 1 under stress-ng"
ctest --output-on-failure --parallel 1 "$@"
echo "== all $((runs + 1)) runs passed"
