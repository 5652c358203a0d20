#!/usr/bin/env bash
# Builds Varnock and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/ui/varnock
