// The second library: asks the class factory for the first library's class.
#include "platform/basalt/classfactory.h"
#include "platform/basalt/object.h"

extern "C" __attribute__((visibility("default"))) int zt_probe_consumer_creates()
{
    ZT::CObject *object = ZT::CClassFactory::createClassObject("CRuntimeProbe");
    if (object == NULL)
        return 0;
    return ZT::CClassFactory::releaseClassObject(&object, "CRuntimeProbe") ? 1 : 0;
}
