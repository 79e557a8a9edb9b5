#ifndef HMIVIEW_ENTRYPLACES_H
#define HMIVIEW_ENTRYPLACES_H

#include "src/navi/formloom/descriptionobserver.h"
#include "tools/hmicheck/sourcefiles.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CObject;

// Where each object of a load was made: hmiview names the description entry
// behind a widget (the inspector) and finds the forms a description made
// (the screens). It hears the load beside another observer, the checker,
// which gets every call as if it were alone.
class CEntryPlaces : public IDescriptionObserver
{
public:
    struct Place {
        // The name (XML) or id (compact) as written; a child block's
        // widget is its owner's name and the block's position, "tabs[0]".
        std::string name;
        std::string className;
        // As hmicheck shows it; line and column from 1, columns in bytes.
        std::string file;
        zt_int32 line = 1;
        zt_int32 column = 1;
    };

    // next hears every call too; NULL for none.
    explicit CEntryPlaces(IDescriptionObserver *next);

    // The entry that made object (for an own child widget, the first child
    // block that addressed it); NULL when none did.
    const Place *placeOf(const CObject *object) const;
    // Objects that form entries made (not the flash), in reading order.
    const std::vector<CObject *> &madeObjects() const { return m_made; }
    // "name class x,y,w,h file:line:column" is built from these.
    static std::string where(const Place &place);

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
    bool playFlash() override;

private:
    Place placeAt(const CEntryPlace &place, const std::string &name, const std::string &className);

    IDescriptionObserver *m_next;
    // A flash playing on its thread reports its properties meanwhile.
    mutable std::mutex m_lock;
    CSourceFiles m_sources;
    std::map<const CObject *, Place> m_places;
    std::vector<CObject *> m_made;
};

ZT_END_NAMESPACE

#endif
