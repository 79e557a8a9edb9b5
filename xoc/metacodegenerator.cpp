// Placeholder until the generator lands: every chunk is empty.
#include "metacodegenerator.h"

namespace xoc {

CMetaCodeGenerator::CMetaCodeGenerator() = default;
void CMetaCodeGenerator::makeFileHeader(const std::string &) {}
void CMetaCodeGenerator::makeIncludeLine(const std::string &) {}
void CMetaCodeGenerator::makeNamespaceLines(const std::vector<std::string> &) {}
void CMetaCodeGenerator::makeMetaStrings(CClassDesc) {}
void CMetaCodeGenerator::makeMetaData(CClassDesc) {}
void CMetaCodeGenerator::makeMetaObject(CClassDesc) {}
void CMetaCodeGenerator::makeGetMetaObject(CClassDesc) {}
void CMetaCodeGenerator::makeGetObjectbyName(CClassDesc) {}
void CMetaCodeGenerator::makeCallTransmit(CClassDesc) {}
void CMetaCodeGenerator::makeSignals(CClassDesc) {}

} // namespace xoc
