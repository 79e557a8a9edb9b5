/*
 * Gives the IScrollable interface its out-of-line, empty virtual destructor.
 */
#include "platform/vitrine/scrollable.h"

ZT_BEGIN_NAMESPACE

IScrollable::~IScrollable() {}

ZT_END_NAMESPACE
