#!/usr/bin/env bash
# Sets up, builds and starts the program (arguments go to it, e.g. --data DIR). A first start creates the
# data folder build/bin/data and says where. The desktop entry and icon are installed for the user (menu entry
# "進銷存管理系統"); set VEZIZ_NO_DESKTOP_ENTRY=1 to leave the user's desktop alone.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -z "${VEZIZ_NO_DESKTOP_ENTRY:-}" ] && [ -n "${HOME:-}" ]; then
    data="${XDG_DATA_HOME:-$HOME/.local/share}"
    if mkdir -p "$data/applications" "$data/icons/hicolor/256x256/apps" 2>/dev/null; then
        cp src/framework/icons/veziz-256.png "$data/icons/hicolor/256x256/apps/veziz.png"
        sed "s|^Exec=.*|Exec=$PWD/build/bin/veziz_cs|" share/veziz.desktop >"$data/applications/veziz.desktop"
    fi
fi
exec build/bin/veziz_cs "$@"
