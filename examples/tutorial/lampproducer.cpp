#include "lampproducer.h"

#include "lamp.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classobjectproducer.h"

namespace {

class CLampProducer : public IClassObjectProducer
{
public:
    CObject *create() override { return new CLamp; }
    void release(CObject **object) override
    {
        if (object != NULL && *object != NULL) {
            delete *object;
            *object = NULL;
        }
    }
    void getClassName(CMultiByteString &name) override { name = "CLamp"; }
};

} // namespace

bool registerLampProducer()
{
    // Made on the first call, so the plug-in's registrar may call this
    // before any other object of this file is made; it lives to the end.
    static CLampProducer producer;
    return CClassFactory::registerClassProducer(&producer);
}
