#include "lampproducer.h"

#include "lamp.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classproducer.h"

bool registerLampProducer()
{
    // Made on the first call, so the plug-in's registrar may call this
    // before any other object of this file is made; it lives to the end.
    static CClassProducer<CLamp> producer("CLamp");
    return CClassFactory::registerClassProducer(&producer);
}
