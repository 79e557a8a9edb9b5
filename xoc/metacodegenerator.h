#ifndef XOC_METACODEGENERATOR_H
#define XOC_METACODEGENERATOR_H

#include "xoc/chunksink.h"
#include "xoc/classdesc.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xoc {

// Offsets are kept in 64 bits so that no table size can make them wrap;
// they are written in full, in decimal.
using StringOffset = std::uint64_t;

struct PropertyEntry {
    StringOffset nameOffset = 0;
    StringOffset typeOffset = 0;
};

// Turns one marked class into the chunks of its generated source.
// Each make... replaces its chunk; makeMetaData reads the offsets that
// makeMetaStrings left for the same class.
class CMetaCodeGenerator {
public:
    CMetaCodeGenerator();

    // While a sink is attached, each make... hands its chunk to it in
    // pieces as it makes it and keeps none of it, so a chunk of hundreds of
    // megabytes never exists whole; the chunk getters then return empty
    // texts. Without a sink (nullptr, the default) every chunk is kept and
    // its getter returns a copy of the whole text.
    void setChunkSink(IChunkSink *sink);

    // Each make... reads the description it is given and keeps nothing of
    // it, so the class is taken by reference, never copied.

    void makeFileHeader(const std::string &headerBaseName);
    void makeIncludeLine(const std::string &headerPath);
    void makeNamespaceLines(const std::vector<std::string> &namespaces);
    void makeMetaStrings(const CClassDesc &desc);
    void makeMetaData(const CClassDesc &desc);
    void makeMetaObject(const CClassDesc &desc);
    void makeGetMetaObject(const CClassDesc &desc);
    void makeGetObjectbyName(const CClassDesc &desc);
    void makeCallTransmit(const CClassDesc &desc);
    void makeSignals(const CClassDesc &desc);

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

    std::string ownerNoticeText() const { return m_ownerNoticeText; }
    std::string authorText() const { return m_authorText; }

    const std::vector<StringOffset> &signatureOffsets() const { return m_signatureOffsets; }
    const std::vector<PropertyEntry> &propertyEntries() const { return m_propertyEntries; }
    StringOffset stringOffset() const { return m_stringOffset; }

private:
    IChunkSink *m_sink = nullptr;
    std::string m_pieceBuffer; // what goes to the sink next, while one is attached
    std::vector<StringOffset> m_signatureOffsets;
    std::vector<PropertyEntry> m_propertyEntries;
    StringOffset m_stringOffset = 0;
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
