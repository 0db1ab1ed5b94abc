#!/usr/bin/env bash
# Cross-builds the Windows executable build-windows/kelvaro-safar.exe (with
# WebView2Loader.dll beside it) and its tests, which CTest runs under Wine:
#   bash scripts/build-windows.sh [extra CMake arguments]
# It installs what is missing (scripts/deps.sh) unless KELVARO_SKIP_DEPS=1,
# builds the front end into web-dist/ when there is none, and keeps what it
# fetches and compiles once (brotli's sources, the WebView2 SDK, the host
# packer, GoogleTest) in the build directory. With KELVARO_WINDOWS_PREPARE_ONLY=1
# it only fetches and builds those and stops before the front end is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${KELVARO_WINDOWS_BUILD_DIR:-$root/build-windows}"
deps="$build/.deps"
webview2_version=1.0.3719.77

[[ ${KELVARO_SKIP_DEPS:-0} == 1 ]] || bash "$root/scripts/deps.sh"
mkdir -p "$deps"

# brotli: Debian's source package, unpacked with its patches.
if [[ ! -f $deps/brotli/c/include/brotli/encode.h ]]; then
  rm -rf "$deps/brotli-get" "$deps/brotli"
  mkdir -p "$deps/brotli-get"
  (cd "$deps/brotli-get" && apt-get source --download-only brotli >/dev/null &&
    dpkg-source --no-check -x brotli_*.dsc "$deps/brotli" >/dev/null)
  rm -rf "$deps/brotli-get"
fi

# nlohmann-json: Debian's headers, alone in a folder of their own.
mkdir -p "$deps/json-include"
ln -sfn /usr/include/nlohmann "$deps/json-include/nlohmann"

# The WebView2 SDK from NuGet, restored by the .NET SDK's client.
sdk="$deps/nuget/packages/microsoft.web.webview2/$webview2_version"
if [[ ! -f $sdk/build/native/include/WebView2.h ]]; then
  mkdir -p "$deps/nuget"
  cat > "$deps/nuget/restore.csproj" <<XML
<Project Sdk="Microsoft.NET.Sdk">
  <PropertyGroup>
    <TargetFramework>netstandard2.0</TargetFramework>
    <RestorePackagesPath>$deps/nuget/packages</RestorePackagesPath>
  </PropertyGroup>
  <ItemGroup>
    <PackageDownload Include="Microsoft.Web.WebView2" Version="[$webview2_version]" />
  </ItemGroup>
</Project>
XML
  DOTNET_CLI_TELEMETRY_OPTOUT=1 DOTNET_NOLOGO=1 DOTNET_SKIP_FIRST_TIME_EXPERIENCE=1 \
    dotnet restore "$deps/nuget/restore.csproj" >/dev/null
fi

# The packer runs on this machine.
cmake -S "$root" -B "$deps/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARO_BUILD_WEB=OFF \
  -DKELVARO_FRONTEND_DIR="$root/shell/tests/fixtures/site" >/dev/null
cmake --build "$deps/host" --target kelvaro-pack >/dev/null
[[ ${KELVARO_WINDOWS_PREPARE_ONLY:-0} == 1 ]] && exit 0

# The front end, unless it is built already (or another one is packed).
if [[ " $* " != *" -DKELVARO_FRONTEND_DIR="* && ! -f $root/web-dist/index.html ]]; then
  (cd "$root/web" && NEXT_TELEMETRY_DISABLED=1 npm run build)
fi

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DKELVARO_BUILD_WEB=OFF \
  -DKELVARO_FRONTEND_DIR="$root/web-dist" \
  -DKELVARO_BROTLI_SOURCE="$deps/brotli" \
  -DKELVARO_JSON_INCLUDE="$deps/json-include" \
  -DKELVARO_WEBVIEW2_SDK="$sdk" \
  -DKELVARO_HOST_PACKER="$deps/host/shell/assets/kelvaro-pack" \
  "$@"
cmake --build "$build"
