#!/usr/bin/env bash
# Sets up, builds and starts the program. The data folder is created empty on the first start.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/veziz_cs "$@"
