#ifndef FORMLOOM_STARTUPPAGES_H
#define FORMLOOM_STARTUPPAGES_H

#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloomdll.h"

#include <vector>

ZT_BEGIN_NAMESPACE

// Pages shown all at once, in the order they were added. Made and filled
// in code: it has no meta-object of its own and no producer. The two times
// are stored for the pages; showing does not read them.
class ZT_FORMLOOM_DLL CStartupPages : public CWidget
{
public:
    CStartupPages();
    CStartupPages(zt_uint32 switchTime, zt_uint32 stickTime);
    // Copies the widget part, both times and the page list (the pointers,
    // not the pages).
    CStartupPages(const CStartupPages &other);
    CStartupPages &operator=(const CStartupPages &other);
    virtual ~CStartupPages();

    void setSwitchTime(zt_uint32 value);
    void setStickTime(zt_uint32 value);
    zt_uint32 getSwitchTime() const { return switchTime; }
    zt_uint32 getStickTime() const { return stickTime; }

    // Appends page, duplicates and NULL included.
    void addPage(CWidget *page);
    const std::vector<CWidget *> &getPages() const { return pages; }

    // Shows every page in order; a NULL page is skipped. The object itself
    // is not shown.
    void show();

private:
    zt_uint32 switchTime;
    zt_uint32 stickTime;
    std::vector<CWidget *> pages;
};

ZT_END_NAMESPACE

#endif
