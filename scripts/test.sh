#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the headless tests
# with no display at all, then the display tests under a virtual X server;
# then the same suite again in the sanitizer build, with a minute of each
# fuzz target (scripts/sanitize.sh; SANITIZE=0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export ALSOFT_DRIVERS=null
status=0
env -u DISPLAY ctest --test-dir build --output-on-failure -j"$(nproc)" -LE display || status=1
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" \
  ctest --test-dir build --output-on-failure -L display || status=1
if [ "${SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh || status=1
fi
exit $status
