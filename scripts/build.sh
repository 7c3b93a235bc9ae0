#!/usr/bin/env bash
# Configures (once) and builds everything into build/, the fuzz harnesses as seed-replaying programs too.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
if [ ! -f build/build.ninja ]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEZIZ_BUILD_FUZZ=ON
fi
cmake --build build --parallel "$(nproc)"
