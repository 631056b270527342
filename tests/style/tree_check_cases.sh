# What the tests of the tree checks share, sourced after $check is set: a
# scratch folder for their small trees, removed at exit, and
#   expect NAME STATUS TEXT
# which runs $check on the tree $work/NAME and counts a failure unless it
# exits with STATUS and says TEXT. A test ends with [ $failures -eq 0 ].
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
failures=0

expect() {
    local out status
    out=$("$check" "$work/$1" 2>&1)
    status=$?
    if [ $status -ne "$2" ] || [[ "$out" != *"$3"* ]]; then
        echo "FAIL $1: exit $status (expected $2), output:"
        echo "$out"
        failures=$((failures + 1))
    else
        echo "ok $1: exit $status, \"$3\""
    fi
}
