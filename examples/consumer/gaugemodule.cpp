#include "gauge.h"

// The gauge as a plug-in of its own, for hmicheck --load: loading the
// library registers the producer of "CGauge", as the application does
// before it loads its description, so the checker knows the class and its
// meta-object. Only hmicheck loads it; the application links gauge.cpp
// itself.
namespace {

[[maybe_unused]] const bool registered = CGauge::registerProducer();

} // namespace
