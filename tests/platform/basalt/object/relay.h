#ifndef TESTS_BASALT_OBJECT_RELAY_H
#define TESTS_BASALT_OBJECT_RELAY_H

// A button's shape without the widget: the channel fire() notes the call,
// runs the test's reaction, then emits fired() as many times as repeat
// says. Channel bodies stand outside the class: xocwin ends a declaration
// at its first ';' and a section at the first '}'.

#include "platform/basalt/object.h"

#include <functional>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

class CRelay : public CObject
{
    ZT_OBJECT

public:
    CRelay() {}

    std::string name;
    // Shared by the relays of a test: who fired, in order; only the first
    // logLimit calls are noted (a runaway loop must not eat the memory),
    // the count goes on.
    std::vector<std::string> *log = nullptr;
    std::size_t logLimit = 1000;
    long fires = 0;
    int repeat = 1;
    std::function<void()> reaction;

signals:
    void fired();

public channels:
    void fire();
};

inline void CRelay::fire()
{
    ++fires;
    if (log != nullptr && log->size() < logLimit)
        log->push_back(name);
    if (reaction)
        reaction();
    for (int i = 0; i < repeat; ++i)
        fired();
}

#endif
