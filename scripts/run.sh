#!/usr/bin/env bash
# Sets up, builds and starts the program (arguments go to it, e.g. --data DIR). A first start creates the
# data folder build/bin/data and says where.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/veziz_cs "$@"
