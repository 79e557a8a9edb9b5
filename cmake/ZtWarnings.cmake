# Warnings for our own targets, and the sanitizer build used by the test script.
function(zt_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-unused-parameter)
  endif()
endfunction()

if(ZT_SANITIZE AND ZT_SANITIZE_THREAD)
  message(FATAL_ERROR "ZT_SANITIZE and ZT_SANITIZE_THREAD cannot be combined")
endif()
if(ZT_SANITIZE_THREAD)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
if(ZT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The diagnostic build: contract checks compiled in (ZT_ASSERT).
# ZT_DIAGNOSTIC: ON or OFF everywhere; AUTO (the default) on in Debug only.
set(ZT_DIAGNOSTIC AUTO CACHE STRING "Compile in the contract checks: ON, OFF or AUTO (Debug only)")
set_property(CACHE ZT_DIAGNOSTIC PROPERTY STRINGS AUTO ON OFF)
if(ZT_DIAGNOSTIC STREQUAL "AUTO")
  add_compile_definitions($<$<CONFIG:Debug>:ZT_DIAGNOSTIC_BUILD>)
elseif(ZT_DIAGNOSTIC)
  add_compile_definitions(ZT_DIAGNOSTIC_BUILD)
endif()
