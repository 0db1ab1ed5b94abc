#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (run as root, or
# with sudo available). Safe to run again: it only installs what is missing.
set -euo pipefail

APT_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libwebkit2gtk-4.1-dev libbrotli-dev libcups2-dev libssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libx11-dev libxtst-dev libxext-dev
  clang libclang-rt-14-dev
  xvfb xauth dbus-x11 dbus-daemon at-spi2-core
  cups cups-client cups-bsd
  chromium
  # WebKitWebDriver, which drives the program's own window in the window roads.
  webkit2gtk-driver
  nodejs npm
  # The Windows executable: cross compiler, resource compiler, Wine for its
  # tests, and dpkg-dev for the brotli source package it is built from.
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 dpkg-dev
)

missing=()
for p in "${APT_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# node/npm may come from outside Debian's packages; only ask apt when absent.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]+"${filtered[@]}"}")
fi
SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
# The Windows build compiles brotli from Debian's source package, which needs
# source entries beside the binary ones; they are added once, mirroring the
# machine's own Debian sources (the main archive: security updates of a
# source package are not always served by the machines' mirror). They are
# written before the package lists are read, so that one update reads both.
need_update=0
if ! apt-get source --print-uris brotli >/dev/null 2>&1; then
  if ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    src_list=/etc/apt/sources.list.d/kelvaro-deb-src.sources
    if [[ -f /etc/apt/sources.list.d/debian.sources ]]; then
      awk -v RS= -v ORS='\n\n' '!/debian-security/' /etc/apt/sources.list.d/debian.sources |
        sed 's/^Types: deb$/Types: deb-src/;/^#/d' | $SUDO tee "$src_list" >/dev/null
    elif [[ -f /etc/apt/sources.list ]]; then
      grep -v debian-security /etc/apt/sources.list | sed -n 's/^deb /deb-src /p' | $SUDO tee "${src_list%.sources}.list" >/dev/null
    fi
  fi
  need_update=1
fi
if ((${#missing[@]})) || ((need_update)); then
  $SUDO apt-get update
fi
if ((${#missing[@]})); then
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The WebView2 SDK of the Windows build is restored from NuGet by the .NET
# SDK's own client (scripts/build-windows.sh); Debian does not package it.
if ! command -v dotnet >/dev/null; then
  echo "deps.sh: the .NET SDK (dotnet) is needed to restore the WebView2 SDK for the Windows build;" >&2
  echo "         install the .NET SDK and run again." >&2
  exit 1
fi

# npm packages: reinstall only when the lock file changed since the last install.
cd "$(dirname "$0")/../web"
stamp=node_modules/.kelvaro-lock.sha256
want=$(sha256sum package-lock.json | cut -d' ' -f1)
if [[ ! -f $stamp || $(cat "$stamp") != "$want" ]]; then
  npm ci --no-audit --no-fund
  echo "$want" > "$stamp"
fi
