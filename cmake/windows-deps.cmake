# Dependencies of the Windows build. scripts/build-windows.sh passes the
# folders it prepared:
#   KELVARO_BROTLI_SOURCE   brotli's source tree (Debian's source package)
#   KELVARO_GTEST_SOURCE    GoogleTest's source tree (/usr/src/googletest)
#   KELVARO_JSON_INCLUDE    a folder holding nlohmann/json.hpp
#   KELVARO_WEBVIEW2_SDK    the restored Microsoft.Web.WebView2 package
#   KELVARO_HOST_PACKER     kelvaro-pack built for the build machine
set(KELVARO_BROTLI_SOURCE "" CACHE PATH "brotli source tree")
set(KELVARO_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest source tree")
set(KELVARO_JSON_INCLUDE "" CACHE PATH "Folder holding nlohmann/json.hpp")
set(KELVARO_WEBVIEW2_SDK "" CACHE PATH "Restored Microsoft.Web.WebView2 package")
set(KELVARO_HOST_PACKER "" CACHE FILEPATH "kelvaro-pack built for the build machine")

foreach(v KELVARO_BROTLI_SOURCE KELVARO_JSON_INCLUDE KELVARO_WEBVIEW2_SDK KELVARO_HOST_PACKER)
  if(NOT ${v} OR NOT EXISTS "${${v}}")
    message(FATAL_ERROR "${v} is not set or does not exist (run scripts/build-windows.sh)")
  endif()
endforeach()

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

# brotli's C library, compiled here once and kept in the build directory.
file(GLOB brotli_sources
  ${KELVARO_BROTLI_SOURCE}/c/common/*.c
  ${KELVARO_BROTLI_SOURCE}/c/dec/*.c
  ${KELVARO_BROTLI_SOURCE}/c/enc/*.c)
add_library(kelvaro_brotli STATIC ${brotli_sources})
target_include_directories(kelvaro_brotli SYSTEM PUBLIC ${KELVARO_BROTLI_SOURCE}/c/include)
set_target_properties(kelvaro_brotli PROPERTIES C_STANDARD 99)
target_compile_options(kelvaro_brotli PRIVATE -O2 -g0 -w)
add_library(PkgConfig::BROTLI ALIAS kelvaro_brotli)

# nlohmann-json is headers only.
add_library(kelvaro_json INTERFACE)
target_include_directories(kelvaro_json SYSTEM INTERFACE ${KELVARO_JSON_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS kelvaro_json)

# GoogleTest, compiled here from its sources.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${KELVARO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -g0)
target_compile_options(gtest_main PRIVATE -g0)
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest ALIAS gtest)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()
set(GTest_FOUND TRUE)

# The WebView2 SDK: its header, and the loader DLL that goes beside the
# executable.
set(KELVARO_WEBVIEW2_INCLUDE ${KELVARO_WEBVIEW2_SDK}/build/native/include)
set(KELVARO_WEBVIEW2_LOADER_DLL ${KELVARO_WEBVIEW2_SDK}/build/native/x64/WebView2Loader.dll)
set(KELVARO_WEBVIEW2_LOADER_LIB ${KELVARO_WEBVIEW2_SDK}/build/native/x64/WebView2Loader.dll.lib)
