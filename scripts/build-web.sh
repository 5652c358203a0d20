#!/usr/bin/env bash
# Builds the browser edition: build-web/varnock.html, one self-contained
# page (the module, its script, the styles and the diagrams inlined) that
# opens from file:// with no network. Needs the test set of
# scripts/install-deps.sh (emscripten); BUILD_WEB_DIR overrides build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${BUILD_WEB_DIR:-build-web}"
# emcc's optimizer runs on node and needs Debian's acorn, which another node
# earlier on the PATH does not find by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S web -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
cmake --build "$out" -j"${WEB_JOBS:-2}"
python3 web/make_page.py . "$out/varnock_module.js" "$out/varnock.html"
size=$(stat -c %s "$out/varnock.html")
gzipped=$(gzip -9 -c "$out/varnock.html" | wc -c)
echo "$out/varnock.html: $size bytes ($gzipped gzipped)"
