#ifndef HMICONVERT_COPIEDVALUE_H
#define HMICONVERT_COPIEDVALUE_H

#include "tools/hmicheck/finding.h"
#include "tools/hmiconvert/recordeddescription.h"

#include <string>

ZT_BEGIN_NAMESPACE

class CResManage;

// What the quick loader will make of a property value the converter
// writes as it stands (the same text, read back by the same parsers: the
// variant's, the resource manager's special values, the packet's image
// numbers). "" when the loader reads it; otherwise the message, with the
// hmicheck check it is a finding of. resources is the image packet's
// manager (which every image and special value recorded has); packetName
// names that packet in messages.
std::string unreadableCopiedValue(const CRecordedProperty &property, CResManage *resources,
                                  const std::string &packetName, CheckId *check);

ZT_END_NAMESPACE

#endif
