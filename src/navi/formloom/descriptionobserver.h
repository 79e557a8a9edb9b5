#ifndef FORMLOOM_DESCRIPTIONOBSERVER_H
#define FORMLOOM_DESCRIPTIONOBSERVER_H

#include "src/navi/formloom/descriptionrecords.h"

ZT_BEGIN_NAMESPACE

// Hears what the loader's readers meet in a description, entry by entry,
// and what became of each: the author tools (checker, converter, viewer)
// see a description exactly as the loader reads it. A loader without one
// reads as it always does.
//
// Calls come in reading order from the loading thread; while loadEx lets
// the flash play on its own thread (playFlash() true), that thread reports
// the flash's property entries at the same time, so such an observer must
// lock.
class IDescriptionObserver
{
public:
    virtual ~IDescriptionObserver() {}

    virtual void fileRead(const CFileRecord &file) = 0;
    virtual void configurationEntry(const CConfigurationRecord &entry) = 0;
    virtual void widgetEntry(const CWidgetRecord &entry) = 0;
    // A compact widget entry's body ended: at its "</w>" (closed) or with
    // the text (not closed).
    virtual void widgetEntryEnd(const CEntryPlace &entry, bool closed) = 0;
    virtual void propertyEntry(const CPropertyRecord &entry) = 0;
    virtual void childBlock(const CChildBlockRecord &entry) = 0;
    virtual void containerEntry(const CContainerRecord &entry) = 0;
    virtual void connectionEntry(const CConnectionRecord &entry) = 0;
    virtual void passedOver(const CPassedRecord &entry) = 0;
    virtual void fieldCut(const CFieldCutRecord &field) = 0;

    // Asked before a flash would play: false reads the flash description
    // but draws nothing and waits nowhere (loadEx then reads it on the
    // loading thread, before the form files).
    virtual bool playFlash() = 0;
};

ZT_END_NAMESPACE

#endif
