#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Idempotent; needs root (or sudo) only when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config clang-format
    qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-serialport-dev qt6-translations-l10n
    libsqlite3-dev libssl-dev
    libpq-dev postgresql
    libxlsxwriter-dev libfreexl-dev libquazip1-qt6-dev zlib1g-dev libzint-dev libcurl4-openssl-dev libicu-dev libcups2-dev
    poppler-utils unzip
    fonts-arphic-uming fonts-arphic-ukai
    libgtest-dev libgmock-dev libbenchmark-dev
    xdg-utils
    xvfb xauth openbox dbus-daemon
    qt6-multimedia-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
