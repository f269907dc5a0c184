#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the headless tests
# with no display at all, then the display tests under a virtual X server;
# then, as root, the Debian package built from build/, installed, played
# and removed again (tests/package/package_test.sh; PACKAGE=0 skips it);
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
if [ "${PACKAGE:-1}" != 0 ]; then
  package_status=0
  bash tests/package/package_test.sh build || package_status=$?
  # 77: skipped (not root, or a wirl package already installed); it said why.
  [ $package_status -eq 0 ] || [ $package_status -eq 77 ] || status=1
fi
if [ "${SANITIZE:-1}" != 0 ]; then
  bash scripts/sanitize.sh || status=1
fi
exit $status
