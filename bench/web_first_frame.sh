#!/usr/bin/env bash
# The web build's start on a slow phone beside a one-cube three.js page (bench/web-peer, bundled
# by esbuild from npm), both measured by tests/web/measure.js in one run under the same
# throttling; prints both pages' figures and the ratio of their cold first frames.
#   bench/web_first_frame.sh                  # RUNS=5 by default; needs Chromium
#   BEFORE=DIR bench/web_first_frame.sh       # also an older staged build, for before and after
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ ! -x ${SABRE_CHROMIUM:-/usr/bin/chromium} ]]; then
  echo "web_first_frame: no Chromium (scripts/setup installs it)" >&2
  exit 1
fi
scripts/web --build-only >/dev/null

# The peer page, compressed as the game's files are, for the same server to send.
peer=build/web-peer
mkdir -p "$peer"
cp bench/web-peer/index.html "$peer/"
node_modules/.bin/esbuild bench/web-peer/cube.js --bundle --minify --format=iife --target=es2020 \
  --log-level=warning --outfile="$peer/cube.js"
for file in "$peer/index.html" "$peer/cube.js"; do
  gzip -9 -n -c "$file" >"$file.gz"
  brotli -q 11 -f -o "$file.br" "$file"
done

node tests/web/measure.js --runs "${RUNS:-5}" --peer "$peer" ${BEFORE:+--before "$BEFORE"}
