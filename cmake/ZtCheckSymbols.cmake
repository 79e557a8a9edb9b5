# cmake -DNM=<nm> -DLIBRARY=<lib.so> -DEXPECTED=<list> -P ZtCheckSymbols.cmake
# cmake -DOBJDUMP=<objdump> -DCXXFILT=<c++filt> -DLIBRARY=<lib.dll> -DEXPECTED=<list> -P ZtCheckSymbols.cmake
#
# Compares the demangled names a shared library exports with the list kept
# in the tree: on ELF its defined dynamic symbols, on Windows its DLL's
# export table. Names the sanitizer runtime adds are left out, so the same
# list holds for the sanitizer build.
#
# The list is written as Linux exports them; a DLL differs from it where
# the two systems' rules for shared libraries do, and nowhere else:
#   - no "typeinfo name for": type_info is compared by the name's text
#     there, and each module keeps its own copy;
#   - no type data (vtable, typeinfo) of a class another DLL exports, whose
#     vtable or typeinfo this one imports (on ELF a library exports its own
#     copy of it as well);
#   - a "vtable for" each class whose "typeinfo for" it exports: users of a
#     class take its vtable from the DLL, even when the class has no
#     out-of-line virtual function (on ELF they make their own copy);
#   - a 64-bit integer type (zt_int64, std::int64_t) is long long, where
#     Linux has long: a listed name left unmatched may match an exported one
#     left unmatched that spells long as long long.

# Demangled, one a line, in the order given.
function(_zt_demangle names out)
  set(result "")
  if(names)
    string(REPLACE ";" "\n" text "${names}")
    string(RANDOM LENGTH 12 tag)
    set(file "${CMAKE_CURRENT_BINARY_DIR}/zt-symbols-${tag}.txt")
    file(WRITE "${file}" "${text}\n")
    execute_process(COMMAND "${CXXFILT}" INPUT_FILE "${file}" OUTPUT_VARIABLE demangled RESULT_VARIABLE rc)
    file(REMOVE "${file}")
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "${CXXFILT} failed")
    endif()
    string(REGEX REPLACE "\n$" "" demangled "${demangled}")
    string(REPLACE "\n" ";" result "${demangled}")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The name with each long that is not already long long as long long.
function(_zt_llp64_spelling name out)
  set(text " ${name} ")
  string(REPLACE "long long" "@longlong@" text "${text}")
  # Twice: in "long,long" the two matches would share the comma.
  foreach(pass 1 2)
    string(REGEX REPLACE "([^A-Za-z0-9_@])long([^A-Za-z0-9_@])" "\\1@longlong@\\2" text "${text}")
  endforeach()
  string(REPLACE "@longlong@" "long long" text "${text}")
  string(REGEX REPLACE "^ (.*) $" "\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${EXPECTED}" expected)
list(FILTER expected EXCLUDE REGEX "^#|^$")

set(actual "")
if(DEFINED OBJDUMP)
  execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} failed on ${LIBRARY}")
  endif()
  string(REPLACE ";" "\\;" out "${out}")
  string(REPLACE "\n" ";" lines "${out}")
  set(section "")
  set(exported "")
  set(imported "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
      set(section exports)
    elseif(line MATCHES "^The Import Tables")
      set(section imports)
    elseif(line MATCHES "^The Export Tables" OR (section STREQUAL "exports" AND line STREQUAL ""))
      set(section "")
    elseif(section STREQUAL "exports" AND line MATCHES "^\t\\[ *[0-9]+\\] (.+)$")
      list(APPEND exported "${CMAKE_MATCH_1}")
    elseif(section STREQUAL "imports" AND line MATCHES "^\t[0-9a-fA-F]+\t +[0-9]+  (_Z.+)$")
      list(APPEND imported "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  _zt_demangle("${exported}" actual)
  _zt_demangle("${imported}" imports)

  set(foreign "")
  foreach(name IN LISTS imports)
    if(name MATCHES "^(vtable|typeinfo) for (.+)$")
      list(APPEND foreign "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  set(windows "")
  foreach(name IN LISTS expected)
    if(name MATCHES "^typeinfo name for ")
      continue()
    endif()
    if(name MATCHES "^(vtable|typeinfo) for (.+)$")
      list(FIND foreign "${CMAKE_MATCH_2}" at)
      if(NOT at EQUAL -1)
        continue()
      endif()
    endif()
    list(APPEND windows "${name}")
  endforeach()
  foreach(name IN LISTS windows)
    if(name MATCHES "^typeinfo for (.+)$")
      list(APPEND windows "vtable for ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(expected "${windows}")
else()
  execute_process(COMMAND "${NM}" -D --defined-only -C --format=posix "${LIBRARY}"
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line IN LISTS lines)
    # posix format: "<name> <type> <value> <size>"; the name may hold blanks.
    if(line MATCHES "^(.*) [A-Za-z] [0-9a-fA-F]+( [0-9a-fA-F]+)?$")
      set(name "${CMAKE_MATCH_1}")
      if(NOT name MATCHES "^(__asan|__ubsan|__sanitizer|__lsan|_init$|_fini$|_edata$|_end$|__bss_start$)")
        list(APPEND actual "${name}")
      endif()
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES actual)
list(SORT actual)
list(REMOVE_DUPLICATES expected)
list(SORT expected)

set(added "${actual}")
list(REMOVE_ITEM added ${expected})
set(removed "${expected}")
list(REMOVE_ITEM removed ${actual})
if(DEFINED OBJDUMP)
  foreach(name IN LISTS removed)
    _zt_llp64_spelling("${name}" spelled)
    list(FIND added "${spelled}" at)
    if(NOT spelled STREQUAL name AND NOT at EQUAL -1)
      list(REMOVE_ITEM added "${spelled}")
      list(REMOVE_ITEM removed "${name}")
    endif()
  endforeach()
endif()
if(added OR removed)
  string(REPLACE ";" "\n  " added "${added}")
  string(REPLACE ";" "\n  " removed "${removed}")
  message(FATAL_ERROR "${LIBRARY}: exported names differ from ${EXPECTED}\nexported but not listed:\n  ${added}\nlisted but not exported:\n  ${removed}")
endif()
list(LENGTH actual count)
message(STATUS "${LIBRARY}: ${count} exported names as listed")
