#ifndef HMICHECK_XMLFAULTMESSAGE_H
#define HMICHECK_XMLFAULTMESSAGE_H

#include "platform/basalt/xmlfile.h"

#include <string>

ZT_BEGIN_NAMESPACE

// A fault of an XML file in the words the tools tell it: what is not closed
// or out of place, and what is missing. opened is where what is left open
// was opened, as the tools name a place ("hmi/forms.xml:5:3"), or "" when
// the fault has no such place.
std::string xmlFaultMessage(const CXmlFault &fault, const std::string &opened);

ZT_END_NAMESPACE

#endif
