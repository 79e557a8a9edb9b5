#ifndef BASALT_SIGNATURETEXT_H
#define BASALT_SIGNATURETEXT_H

#include "platform/basalt/global.h"

#include <string_view>
#include <vector>

ZT_BEGIN_NAMESPACE

// The reading of member signatures that connections rest on, written to
// work in place so that a lookup needs no allocation. Basalt's own; not
// exported.

// Writes the normalised form of text[0, length) to out, which has room
// for length bytes (the form is never longer), and gives its length:
// white space removed except one blank between two words, and one final
// "&" dropped from each parameter, as CMetaClass::normalizedSignature
// describes. out may be text itself.
std::size_t normalizeSignatureInto(const zt_char *text, std::size_t length, zt_char *out);

// The parameter texts of "name(a,b<c,d>)", commas inside <>, () or []
// belonging to their parameter; "name()" has none. False when the text has
// no parameter list or anything follows it ("clicked()x" names no member).
bool splitSignatureParameters(std::string_view signature, std::vector<std::string_view> *params);

ZT_END_NAMESPACE

#endif
