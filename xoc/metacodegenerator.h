#ifndef XOC_METACODEGENERATOR_H
#define XOC_METACODEGENERATOR_H

#include "classdesc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xoc {

struct PropertyEntry {
    std::uint32_t nameOffset = 0;
    std::uint32_t typeOffset = 0;
};

// Turns one marked class into the chunks of its generated source.
// Each make... replaces its chunk; makeMetaData reads the offsets that
// makeMetaStrings left for the same class.
class CMetaCodeGenerator {
public:
    CMetaCodeGenerator();

    void makeFileHeader(const std::string &headerBaseName);
    void makeIncludeLine(const std::string &headerPath);
    void makeNamespaceLines(const std::vector<std::string> &namespaces);
    void makeMetaStrings(CClassDesc desc);
    void makeMetaData(CClassDesc desc);
    void makeMetaObject(CClassDesc desc);
    void makeGetMetaObject(CClassDesc desc);
    void makeGetObjectbyName(CClassDesc desc);
    void makeCallTransmit(CClassDesc desc);
    void makeSignals(CClassDesc desc);

    std::string fileHeaderText() const { return m_fileHeaderText; }
    std::string includeText() const { return m_includeText; }
    std::string namespaceText() const { return m_namespaceText; }
    std::string metaStringText() const { return m_metaStringText; }
    std::string metaDataText() const { return m_metaDataText; }
    std::string metaObjectText() const { return m_metaObjectText; }
    std::string getMetaObjectText() const { return m_getMetaObjectText; }
    std::string getObjectbyNameText() const { return m_getObjectbyNameText; }
    std::string callTransmitText() const { return m_callTransmitText; }
    std::string signalText() const { return m_signalText; }

    const std::vector<std::uint32_t> &signatureOffsets() const { return m_signatureOffsets; }
    const std::vector<PropertyEntry> &propertyEntries() const { return m_propertyEntries; }

private:
    std::vector<std::uint32_t> m_signatureOffsets;
    std::vector<PropertyEntry> m_propertyEntries;
    std::uint32_t m_stringOffset = 0;
    std::string m_fileHeaderText;
    std::string m_includeText;
    std::string m_namespaceText;
    std::string m_metaStringText;
    std::string m_metaDataText;
    std::string m_metaObjectText;
    std::string m_getMetaObjectText;
    std::string m_getObjectbyNameText;
    std::string m_callTransmitText;
    std::string m_signalText;
    std::string m_ownerNoticeText;
    std::string m_authorText;
};

} // namespace xoc

#endif
