// Builds the dial of dial.h, wires it to a meter by text and sets it by name.
#include "examples/xoc/dial.h"

#include <cstdio>

int main()
{
    CDial dial;
    CMeter meter;
    if (!ZT::CObject::connect(&dial, "0turned(int,int)", &meter, "1showTurn(int,int)")) {
        std::printf("connect failed\n");
        return 1;
    }
    dial.turned(1, 2);
    std::printf("emitted turned(1, 2): the meter shows %d\n", meter.shown());

    dial.setProperty("level", ZT::CZTVariant(ZT::CZTVariant::metaTypeForName("int"), "42"));
    std::printf("set level to \"42\" by name: level %d, the meter shows %d\n", dial.level(), meter.shown());

    const bool refused = !dial.setProperty("title", ZT::CZTVariant(ZT::CZTVariant::metaTypeForName("string"), "x"));
    std::printf("title is READ only: setProperty %s\n", refused ? "refused" : "accepted");
    return meter.shown() == 42 && refused ? 0 : 1;
}
