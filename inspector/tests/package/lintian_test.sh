#!/usr/bin/env bash
# Lintian over the package: any error or warning fails, and so does any remark that the tool lacks
# hardening (full RELRO, immediate binding, fortified functions, PIE), which lintian only gives as
# information. Other informational remarks are printed and explained in doc/debian-package.md.
# usage: lintian_test.sh <package-dir>
set -euo pipefail
source "$(dirname "$0")/package_lib.sh"
deb=$(the_deb "$1")
command -v lintian >/dev/null || { echo "no lintian (scripts/setup.sh installs it): skipped"; exit 77; }
status=0
lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.out" 2>&1 || status=$?
cat "$scratch/lintian.out"
[ "$status" -eq 0 ] || fail "lintian reported errors or warnings (status $status)"
hardening=$(grep -E ': hardening-[a-z-]+' "$scratch/lintian.out" || true)
[ -z "$hardening" ] || fail "lintian says the tool is built without hardening: $hardening"
