// The first library: registers a producer when it is loaded, as Formloom
// registers CStartupFlash's.
#include "platform/basalt/classproducer.h"
#include "platform/basalt/object.h"

namespace {

ZT::CClassProducer<ZT::CObject> producer("CRuntimeProbe");
const bool registered = ZT::CClassFactory::registerClassProducer(&producer);

} // namespace

extern "C" __attribute__((visibility("default"))) int zt_probe_producer_registered()
{
    return registered ? 1 : 0;
}
