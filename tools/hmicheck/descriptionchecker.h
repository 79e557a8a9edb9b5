#ifndef HMICHECK_DESCRIPTIONCHECKER_H
#define HMICHECK_DESCRIPTIONCHECKER_H

#include "src/navi/formloom/descriptionobserver.h"
#include "tools/hmicheck/finding.h"
#include "tools/hmicheck/sourcefiles.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CResManage;
class Formloom;

// The checker: hears a load through the loader's own readers and turns
// every entry that does not do what it says into a finding. Attach it to
// a loader, load, then finish() before the loader goes.
class CDescriptionChecker : public IDescriptionObserver
{
public:
    // playFlash: whether the flash plays as it would (the viewer), or is
    // only read (the checker draws nothing).
    explicit CDescriptionChecker(bool playFlash = false);

    // The loader whose load it hears: sets itself as its observer.
    void attach(Formloom *loader);
    // The checks that need the whole load (images in their packets, file
    // entries of a configuration without flash); then sorts the findings
    // in reading order.
    void finish();

    const std::vector<CFinding> &findings() const { return m_findings; }
    // Worst severity found, 0 when there is none.
    int worstSeverity() const;
    // Every description file and packet the load opened or tried, as the
    // loader named them, in reading order.
    const std::vector<std::string> &filesRead() const { return m_filesRead; }
    // The name (XML) or id (compact) of an object a widget or map entry
    // made, "" for any other.
    std::string nameOf(const CObject *object) const;

    void fileRead(const CFileRecord &file) override;
    void configurationEntry(const CConfigurationRecord &entry) override;
    void widgetEntry(const CWidgetRecord &entry) override;
    void widgetEntryEnd(const CEntryPlace &entry, bool closed) override;
    void propertyEntry(const CPropertyRecord &entry) override;
    void childBlock(const CChildBlockRecord &entry) override;
    void containerEntry(const CContainerRecord &entry) override;
    void connectionEntry(const CConnectionRecord &entry) override;
    void passedOver(const CPassedRecord &entry) override;
    void fieldCut(const CFieldCutRecord &field) override;
    bool playFlash() override { return m_playFlash; }

private:
    struct ObjectInfo {
        std::string name;
        std::string className;
        std::string where; // "file:line:column" of the entry that made it
    };
    // An image to look for in its packet once the load is over.
    struct PendingImage {
        CEntryPlace place;
        std::string file;
        std::string entryName; // the pack entry, "" for a number no entry has
        std::string written;   // the value as written
        CResManage *resources;
        bool flash;
    };

    void add(CheckId check, const std::string &file, zt_int32 offset, const std::string &message);
    void add(CheckId check, const CEntryPlace &place, const std::string &message);
    std::string where(const std::string &file, zt_int32 offset);
    std::size_t fileOrder(const std::string &file);

    // An object as messages name it: 'name', or widget 7 in compact text.
    std::string label(const char *reference) const;
    std::string labelOf(const CObject *object) const;
    std::string classOf(const CObject *object) const;

    // Whether the load reads past the entries the loader stops at (the
    // checker's reading mode, XML only).
    bool readsPastStops() const;
    // Once per file, at the first entry the loader stops at; parentAt: where
    // the entry's parent was left out, "" when its parent is just missing.
    void noteStop(const CWidgetRecord &entry, const std::string &parentAt);
    // Read past the stops: whether reference names an entry left out, whose
    // own finding tells why nothing is there.
    bool isLeftOut(const std::string &reference) const
    {
        return readsPastStops() && m_leftOut.count(reference) != 0;
    }
    // What a message about an image its packet lacks adds: the entry it
    // may mean, or what the packet holds.
    std::string packetHint(const CResManage *resources, const std::string &entryName);
    void checkMalformedXml(const CFileRecord &file);

    void checkCompactText(const CFileRecord &file);
    void checkRefusedProperty(const CPropertyRecord &entry);
    void checkSetProperty(const CPropertyRecord &entry);
    void checkRefusedContainer(const CContainerRecord &entry);
    void checkRefusedConnection(const CConnectionRecord &entry);
    void checkCompactId(const CEntryPlace &place, const char *id, const char *what);
    void classifyCompactPassed(const CPassedRecord &entry);
    // Compact: the end of the widget entry at offset, its child blocks
    // counted ("</w>" that closes it).
    zt_int32 compactEntryEnd(const std::string &file, zt_int32 offset);

    std::mutex m_lock;
    bool m_playFlash;
    Formloom *m_loader;
    bool m_compact;
    bool m_flashSeen;
    CSourceFiles m_sources;
    std::vector<CFinding> m_findings;
    std::vector<std::string> m_filesRead;
    std::map<std::string, std::size_t> m_fileOrder;
    std::map<const CObject *, ObjectInfo> m_objects;
    CEntryPlace m_namingEntry;
    std::string m_namingFile;
    const CObject *m_activeForm;
    std::string m_activeWhere;
    std::vector<PendingImage> m_images;
    std::map<const CResManage *, std::string> m_packets;
    std::vector<std::pair<std::string, zt_int32>> m_filesBeforeFlash;
    // Compact: the body of an abandoned entry is walked entry by entry;
    // what it holds is not reported again.
    std::string m_quietFile;
    zt_int32 m_quietUntil;
    std::set<std::string> m_flashTexts;
    // Read past the stops: the names of the entries left out, with where
    // each stood, and the files whose stop has been told.
    std::map<std::string, std::string> m_leftOut;
    std::set<std::string> m_stoppedFiles;
    // The names made so far, in reading order: what a misspelt parent may
    // mean.
    std::vector<std::string> m_definedNames;
    // The entry names of each packet, read when a message first needs them.
    std::map<std::string, std::vector<std::string>> m_packetEntries;
    bool m_flashEntryHeard;
    bool m_flashPacketReported;
};

ZT_END_NAMESPACE

#endif
