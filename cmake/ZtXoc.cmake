# zt_xoc(<target> <header>...): runs xocwin on each header at build time
# and adds the generated <base>_xoc.cpp to the target.
function(zt_xoc target)
endfunction()
