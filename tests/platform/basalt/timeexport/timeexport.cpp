// A library built as Formloom is: including CTime's header is enough for
// it to emit and export CTime's inline members.
#include "platform/basalt/time.h"
