#!/bin/sh
# The game's command line answers as a Linux program does: help and version
# on standard output with status 0, an unknown option refused with the usage
# on standard error and status 2. None of these opens a window.
set -u
wirl="$1"
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
fail=0
check() { # expected-status expected-stdout-text expected-stderr-text args...
  status=$1 want_out=$2 want_err=$3
  shift 3
  "$wirl" "$@" >"$out" 2>"$err"
  got=$?
  if [ "$got" -ne "$status" ]; then echo "wirl $*: status $got, not $status"; fail=1; fi
  if [ -n "$want_out" ] && ! grep -q -- "$want_out" "$out"; then echo "wirl $*: no \"$want_out\" on stdout"; fail=1; fi
  if [ -z "$want_out" ] && [ -s "$out" ]; then echo "wirl $*: stdout not empty"; fail=1; fi
  if [ -n "$want_err" ] && ! grep -q -- "$want_err" "$err"; then echo "wirl $*: no \"$want_err\" on stderr"; fail=1; fi
  if [ -z "$want_err" ] && [ -s "$err" ]; then echo "wirl $*: stderr not empty"; fail=1; fi
}
check 0 "Usage: wirl" "" --help
check 0 "Usage: wirl" "" -h
check 0 "^wirl [0-9]" "" --version
check 2 "" "unknown option \"--bogus\"" --bogus
check 2 "" "Usage: wirl" -x
check 2 "" "only one" a.wirl.zip b.wirl.zip
exit $fail
