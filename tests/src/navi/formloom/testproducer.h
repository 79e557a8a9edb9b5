#ifndef FORMLOOM_TESTS_TESTPRODUCER_H
#define FORMLOOM_TESTS_TESTPRODUCER_H

// A class-factory producer under a class name of the test's choosing,
// registered for the life of the producer: it makes a Made (a CProbe
// unless told otherwise) and tells the test of every object it makes and
// takes back. Declare it before the loader or manager whose objects it
// makes, so that they go back to it before it goes.

#include "tests/src/navi/formloom/probe.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classobjectproducer.h"

#include <functional>
#include <string>

namespace fltest {

template <typename Made = CProbe>
class CTestProducer final : public ZT::IClassObjectProducer
{
public:
    explicit CTestProducer(const std::string &className) : m_className(className)
    {
        registered = ZT::CClassFactory::registerClassProducer(this);
    }
    ~CTestProducer() { ZT::CClassFactory::unregisterClassProducer(this); }
    CTestProducer(const CTestProducer &) = delete;
    CTestProducer &operator=(const CTestProducer &) = delete;

    ZT::CObject *create() override
    {
        Made *made = new Made;
        if (onCreate)
            onCreate(made);
        return made;
    }
    void release(ZT::CObject **object) override
    {
        if (object == NULL || *object == NULL)
            return;
        if (onRelease)
            onRelease(static_cast<Made *>(*object));
        delete *object;
        *object = NULL;
    }
    void getClassName(ZT::CMultiByteString &name) override { name = m_className.c_str(); }

    std::function<void(Made *)> onCreate;
    std::function<void(Made *)> onRelease;
    bool registered = false;

private:
    std::string m_className;
};

} // namespace fltest

#endif
