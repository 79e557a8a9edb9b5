#ifndef HMICONVERT_DESCRIPTIONRECORDER_H
#define HMICONVERT_DESCRIPTIONRECORDER_H

#include "src/navi/formloom/descriptionobserver.h"
#include "tools/hmicheck/finding.h"
#include "tools/hmicheck/sourcefiles.h"
#include "tools/hmiconvert/recordeddescription.h"

ZT_BEGIN_NAMESPACE

class Formloom;

// Hears an XML load and keeps what each entry did, as the converter needs
// it; notes what keeps the description from loading in full. The flash is
// read, never played.
class CDescriptionRecorder : public IDescriptionObserver
{
public:
    CDescriptionRecorder();

    // Sets itself as the loader's observer.
    void attach(Formloom *loader);
    const CRecordedDescription &description() const { return m_description; }
    // "file:line:column" of a place.
    std::string where(const CRecordedPlace &place);
    // A finding at a place, as hmicheck gives it.
    CFinding findingAt(const CRecordedPlace &place, CheckId check, const std::string &message);

    void fileRead(const CFileRecord &file) override;
    void configurationEntry(const CConfigurationRecord &entry) override;
    void widgetEntry(const CWidgetRecord &entry) override;
    void widgetEntryEnd(const CEntryPlace &, bool) override {}
    void propertyEntry(const CPropertyRecord &entry) override;
    void childBlock(const CChildBlockRecord &entry) override;
    void containerEntry(const CContainerRecord &entry) override;
    void connectionEntry(const CConnectionRecord &entry) override;
    void passedOver(const CPassedRecord &) override {}
    void fieldCut(const CFieldCutRecord &) override {}
    bool playFlash() override { return false; }

private:
    CRecordedPlace placeOf(const CEntryPlace &place) const;
    void problem(const CEntryPlace &place, const std::string &reason);
    CRecordedWidget *currentWidget();

    CRecordedDescription m_description;
    CSourceFiles m_sources;
    CObject *m_flash;
    CEntryPlace m_namingEntry;
    std::string m_namingFile;
    // The widget entry the next properties and blocks belong to, and the
    // child block's target (NULL outside a block).
    bool m_inWidget;
    CObject *m_blockTarget;
    bool m_inBlock;
};

ZT_END_NAMESPACE

#endif
