#ifndef HMILSP_SCHEMAWRITER_H
#define HMILSP_SCHEMAWRITER_H

#include <string>

namespace ZT {

class CClassCatalog;

// An XML Schema of the XML description (configuration, flash and form
// files alike, under a root element "hmi"), whose class, property and type
// attributes take the names the catalogue knows: an editor's XML support
// validates and completes descriptions with it.
std::string descriptionSchema(CClassCatalog &classes);

} // namespace ZT

#endif
