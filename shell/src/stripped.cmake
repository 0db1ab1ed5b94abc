# Post-build step of the program: writes the stripped copy that is installed
# and prints its size beside the size as built and the packed front end's.
#   cmake -DSTRIP=<strip> -DEXE=<program> -DOUT=<stripped copy> -DTABLE=<generated table source> -P stripped.cmake
execute_process(COMMAND ${STRIP} --strip-all -o ${OUT} ${EXE} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not strip ${EXE}")
endif()

# Decimal megabytes with two places.
function(megabytes bytes out)
  math(EXPR hundredths "(${bytes} + 5000) / 10000")
  math(EXPR whole "${hundredths} / 100")
  math(EXPR frac "${hundredths} % 100")
  if(frac LESS 10)
    set(frac "0${frac}")
  endif()
  set(${out} "${whole}.${frac} MB" PARENT_SCOPE)
endfunction()

file(SIZE ${EXE} built)
file(SIZE ${OUT} stripped)
megabytes(${built} built_text)
megabytes(${stripped} stripped_text)
get_filename_component(name ${EXE} NAME)
set(front "")
# The table's first line: "... the asset table of N files, C bytes compressed (D decoded) ..."
file(STRINGS ${TABLE} head LIMIT_COUNT 1)
if(head MATCHES "of ([0-9]+) files, ([0-9]+) bytes compressed \\(([0-9]+) decoded\\)")
  megabytes(${CMAKE_MATCH_2} packed_text)
  megabytes(${CMAKE_MATCH_3} decoded_text)
  set(front "; packed front end ${packed_text} (${CMAKE_MATCH_2} bytes, ${CMAKE_MATCH_1} files, ${decoded_text} decoded)")
endif()
message(STATUS "${name}: ${stripped_text} stripped (${stripped} bytes, installed), ${built_text} as built${front}")
