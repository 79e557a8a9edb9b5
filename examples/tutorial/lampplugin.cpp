#include "lampproducer.h"

// The lamp as a plug-in for hmicheck --load and hmiview --load: loading the
// library registers the producer, as the application does before it loads
// its description. The application never loads this library: it links the
// lamp itself.
namespace {

[[maybe_unused]] const bool registered = registerLampProducer();

} // namespace
