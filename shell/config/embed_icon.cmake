# Writes a C++ source holding the bytes of one file:
#   cmake -DINPUT=<file> -DOUTPUT=<source> -P embed_icon.cmake
# A missing input gives an empty array, so the program runs without its icon.
cmake_minimum_required(VERSION 3.25)

set(bytes "0")
set(size 0)
if(EXISTS "${INPUT}")
  file(READ "${INPUT}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  if(size GREATER 0)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],)(0x[0-9a-f][0-9a-f],))"
           "\\1\n    " bytes "${bytes}")
  endif()
endif()

set(source "// Generated from ${INPUT}; do not edit.\n")
string(APPEND source "#include <cstddef>\n#include <cstdint>\n\n")
string(APPEND source "namespace kelvaro::config::embedded {\n")
string(APPEND source "extern const std::uint8_t default_icon_png[] = {\n    ${bytes}\n};\n")
string(APPEND source "extern const std::size_t default_icon_png_size = ${size};\n")
string(APPEND source "}  // namespace kelvaro::config::embedded\n")

file(WRITE "${OUTPUT}.tmp" "${source}")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
