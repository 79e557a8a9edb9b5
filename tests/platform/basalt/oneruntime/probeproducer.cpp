// The first library: registers a producer when it is loaded, as Formloom
// registers CStartupFlash's.
#include "platform/basalt/classfactory.h"
#include "platform/basalt/object.h"

namespace {

class CProbeProducer : public ZT::IClassObjectProducer
{
public:
    ZT::CObject *create() override { return new ZT::CObject; }
    void release(ZT::CObject **object) override
    {
        if (object != NULL) {
            delete *object;
            *object = NULL;
        }
    }
    void getClassName(ZT::CMultiByteString &name) override { name = "CRuntimeProbe"; }
};

CProbeProducer producer;
const bool registered = ZT::CClassFactory::registerClassProducer(&producer);

} // namespace

extern "C" __attribute__((visibility("default"))) int zt_probe_producer_registered()
{
    return registered ? 1 : 0;
}
