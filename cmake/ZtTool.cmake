# _zt_tool(<command variable> <target variable> <program>): how a build step
# runs <program>: an installed package's imported ZtFramework::<program>, or
# the framework's own target when it is built in the same tree. The command
# names the target, not its file, so that CMake runs the tree's own tools
# through the emulator in a cross build; an installed package's tools were
# built for the same target system, so there they run through
# CMAKE_CROSSCOMPILING_EMULATOR too. The target (for DEPENDS) and the
# command are empty when there is neither.
function(_zt_tool commandVariable targetVariable program)
  set(target "")
  set(command "")
  if(TARGET ZtFramework::${program})
    get_target_property(aliased ZtFramework::${program} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
      set(command ${aliased})
    else()
      set(target ZtFramework::${program})
      set(command ZtFramework::${program})
      if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
        set(command ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:ZtFramework::${program}>")
      endif()
    endif()
  elseif(TARGET ${program})
    set(target ${program})
    set(command ${program})
  endif()
  set(${commandVariable} "${command}" PARENT_SCOPE)
  set(${targetVariable} "${target}" PARENT_SCOPE)
endfunction()
