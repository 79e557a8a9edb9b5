#include "tests/tools/hmicheck/gauge.h"

#include "platform/basalt/classfactory.h"

namespace {

class CGaugeProducer : public IClassObjectProducer
{
public:
    CObject *create() override { return new CGauge; }
    void release(CObject **object) override
    {
        if (object != NULL && *object != NULL) {
            delete *object;
            *object = NULL;
        }
    }
    void getClassName(CMultiByteString &name) override { name = "CGauge"; }
};

// Registered when the library is loaded.
CGaugeProducer producer;
const bool registered = CClassFactory::registerClassProducer(&producer);

} // namespace

CGauge::CGauge() : m_level(0)
{
    (void)registered;
}

int CGauge::level() const
{
    return m_level;
}

void CGauge::setLevel(int value)
{
    m_level = value;
}

int CGauge::maximum() const
{
    return 100;
}

void CGauge::reset()
{
    setLevel(0);
}
