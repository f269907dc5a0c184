#!/bin/sh
# Proves the official campaign: every level of the playlist, in order, is won
# by its solution script, and none is won or lost while nobody plays it.
#
#   check_campaign.sh WIRL_LEVEL PLAYLIST_FOLDER SOLUTION_FOLDER [MIN_LEVELS]
#
# The level tool runs without a display; its log goes to standard error.
set -u

tool=$1
folder=$2
solutions=$3
min_levels=${4:-30}
playlist="$folder/$(basename "$folder").playlist"
unset DISPLAY

if [ ! -f "$playlist" ]; then
    echo "no playlist file $playlist"
    exit 1
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The JSON's result field.
result_of() {
    sed -n 's/^  "result": "\([a-z]*\)",\{0,1\}$/\1/p' "$1"
}

out=$(mktemp)
trap 'rm -f "$out"' EXIT
count=0
ids=""
while IFS= read -r name || [ -n "$name" ]; do
    [ -z "$name" ] && continue
    count=$((count + 1))
    before=$failures
    level="$folder/$name.clvl"
    solution="$solutions/$name.solution"
    if [ ! -f "$level" ]; then
        fail "$name: no level file"
        continue
    fi
    id=$(sed -n 's/^8 \(-\{0,1\}[0-9]*\)$/\1/p' "$level" | tail -n 1)
    ids="$ids$id $name
"
    if [ ! -f "$solution" ]; then
        fail "$name: no solution script"
    elif ! "$tool" check "$level" --script "$solution" --seconds 2 >"$out" 2>/dev/null; then
        fail "$name: the solution does not win (result: $(result_of "$out"))"
    elif [ "$(result_of "$out")" != "won" ]; then
        fail "$name: the solution ends with \"$(result_of "$out")\""
    fi
    if ! "$tool" run "$level" --seconds 5 >"$out" 2>/dev/null; then
        fail "$name: the level cannot be run"
    elif [ "$(result_of "$out")" != "none" ]; then
        fail "$name: left alone for 5 seconds it ends \"$(result_of "$out")\""
    fi
    [ "$failures" -eq "$before" ] && echo "ok $count $name"
done <"$playlist"

if [ "$count" -lt "$min_levels" ]; then
    fail "the playlist has $count levels, fewer than $min_levels"
fi
shared=$(printf '%s' "$ids" | awk '{print $1}' | sort | uniq -d)
for id in $shared; do
    fail "levels share the id $id: $(printf '%s' "$ids" | awk -v id="$id" '$1 == id {$1 = ""; printf "%s;", $0}')"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures problem(s) in the campaign"
    exit 1
fi
echo "all $count levels proven"
