# _zt_tool(<variable> <program>): the executable target a build step runs
# for <program>: an installed package's imported ZtFramework::<program>, or
# the framework's own target when it is built in the same tree. Empty when
# there is neither. Build steps name the target in COMMAND (not its file),
# so a cross build runs the framework's own tools through the emulator.
function(_zt_tool variable program)
  set(target "")
  if(TARGET ZtFramework::${program})
    get_target_property(aliased ZtFramework::${program} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    else()
      set(target ZtFramework::${program})
    endif()
  elseif(TARGET ${program})
    set(target ${program})
  endif()
  set(${variable} "${target}" PARENT_SCOPE)
endfunction()
