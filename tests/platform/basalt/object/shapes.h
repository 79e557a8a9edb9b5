#ifndef TESTS_BASALT_OBJECT_SHAPES_H
#define TESTS_BASALT_OBJECT_SHAPES_H

// Signals and channels of several parameter shapes; two marked classes in
// one header. Channel bodies stand outside the class: xocwin ends a
// declaration at its first ';' and a section at the first '}'.

#include "platform/basalt/multibytestring.h"
#include "platform/basalt/object.h"

#include <functional>
#include <string>
#include <vector>

ZT_USE_NAMESPACE

class CSender : public CObject
{
    ZT_OBJECT

public:
    CSender() {}

signals:
    void fired();
    void valueChanged(int value);
    void moved(int x, int y);
    void renamed(const CMultiByteString &name);
    void pointed(CObject *target);
    void spelled(const char *text);
    void listed(char **items);
};

class CReceiver : public CObject
{
    ZT_OBJECT

public:
    CReceiver() {}

    // What each channel received, in order of arrival, one line per call.
    std::vector<std::string> calls;
    // Run by onReact, after it has recorded the call.
    std::function<void()> reaction;

public channels:
    void onFired();
    void onValue(int value);
    void onMoved(int x, int y);
    void onFirstOnly(int x);
    void onRenamed(const CMultiByteString &name);
    void onPointed(CObject *target);
    void onSpelled(const char *text);
    void onListed(char **items);
    void onText(CMultiByteString& text);
    void onReact();

signals:
    void relayed(int value);
    void relayedPlain();
};

inline void CReceiver::onFired()
{
    calls.push_back("onFired");
}

inline void CReceiver::onValue(int value)
{
    calls.push_back("onValue " + std::to_string(value));
}

inline void CReceiver::onMoved(int x, int y)
{
    calls.push_back("onMoved " + std::to_string(x) + " " + std::to_string(y));
}

inline void CReceiver::onFirstOnly(int x)
{
    calls.push_back("onFirstOnly " + std::to_string(x));
}

inline void CReceiver::onRenamed(const CMultiByteString &name)
{
    calls.push_back(std::string("onRenamed ") + name.getString());
}

inline void CReceiver::onPointed(CObject *target)
{
    calls.push_back(std::string("onPointed ") + (target ? target->className() : "NULL"));
}

inline void CReceiver::onSpelled(const char *text)
{
    calls.push_back(std::string("onSpelled ") + text);
}

inline void CReceiver::onListed(char **items)
{
    calls.push_back(std::string("onListed ") + items[0] + "," + items[1]);
}

inline void CReceiver::onText(CMultiByteString &text)
{
    calls.push_back(std::string("onText ") + text.getString());
}

inline void CReceiver::onReact()
{
    calls.push_back("onReact");
    if (reaction)
        reaction();
}

#endif
