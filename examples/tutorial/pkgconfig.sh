# The tutorial's application built without CMake, in a copy of
# examples/tutorial/, with PKG_CONFIG_PATH=<prefix>/lib/pkgconfig.
set -e
xocwin=$(pkg-config --variable=xocwin zt-basalt)
xocaccess=$(pkg-config --variable=xocaccess zt-basalt)
packer=$(pkg-config --variable=vempackerwin zt-basalt)
mkdir -p out res     # neither xocwin nor VemPackerWin makes its output folder
"$xocwin" lamp.h out # writes out/lamp_xoc.cpp
"$xocaccess" lamp.h out/lamp_xoc.cpp out/lamp_xoc_unit.cpp
"$packer" -p images res/tutorial.pak
# -I. for out/lamp_xoc_unit.cpp, which includes "out/lamp_xoc.cpp", which includes "lamp.h"
c++ -std=c++17 -I. main.cpp lamp.cpp lampproducer.cpp out/lamp_xoc_unit.cpp -o tutorial \
    $(pkg-config --cflags --libs zt-formloom) -Wl,-rpath,"$(pkg-config --variable=libdir zt-basalt)"
./tutorial --offscreen # without --offscreen: in a window
