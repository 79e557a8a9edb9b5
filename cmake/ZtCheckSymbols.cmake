# cmake -DNM=<nm> -DLIBRARY=<lib.so> -DEXPECTED=<list> -P ZtCheckSymbols.cmake
#
# Compares the demangled dynamic symbols a shared library defines with the
# list kept in the tree. Names the sanitizer runtime adds are left out, so
# the same list holds for the sanitizer build.
execute_process(COMMAND "${NM}" -D --defined-only -C --format=posix "${LIBRARY}"
  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(actual "")
foreach(line IN LISTS lines)
  # posix format: "<name> <type> <value> <size>"; the name may hold blanks.
  if(line MATCHES "^(.*) [A-Za-z] [0-9a-fA-F]+( [0-9a-fA-F]+)?$")
    set(name "${CMAKE_MATCH_1}")
    if(NOT name MATCHES "^(__asan|__ubsan|__sanitizer|__lsan|_init$|_fini$|_edata$|_end$|__bss_start$)")
      list(APPEND actual "${name}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES actual)
list(SORT actual)

file(STRINGS "${EXPECTED}" expected)
list(FILTER expected EXCLUDE REGEX "^#|^$")
list(SORT expected)

set(added "${actual}")
list(REMOVE_ITEM added ${expected})
set(removed "${expected}")
list(REMOVE_ITEM removed ${actual})
if(added OR removed)
  string(REPLACE ";" "\n  " added "${added}")
  string(REPLACE ";" "\n  " removed "${removed}")
  message(FATAL_ERROR "${LIBRARY}: exported names differ from ${EXPECTED}\nexported but not listed:\n  ${added}\nlisted but not exported:\n  ${removed}")
endif()
list(LENGTH actual count)
message(STATUS "${LIBRARY}: ${count} exported names as listed")
