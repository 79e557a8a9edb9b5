#ifndef FORMLOOM_STARTUPPAGES_H
#define FORMLOOM_STARTUPPAGES_H

#include "platform/vitrine/widget.h"
#include "src/navi/formloom/formloomdll.h"

#include <vector>

ZT_BEGIN_NAMESPACE

/// Pages shown all at once, in the order they were added. Made and filled
/// in code: it has no meta-object of its own and no producer (so find<T>
/// cannot ask for it). The two times are stored for the pages; showing
/// does not read them. It does not own its pages, which must outlive their
/// use here; used from one thread at a time, as every widget.
class ZT_FORMLOOM_DLL CStartupPages : public CWidget
{
public:
    /// No pages, both times 0.
    CStartupPages();
    /// No pages, with the two times (ms).
    CStartupPages(zt_uint32 switchTime, zt_uint32 stickTime);
    /// Copies the widget part, both times and the page list (the pointers,
    /// not the pages).
    CStartupPages(const CStartupPages &other);
    /// Assigns the properties, both times and the page list (the pointers).
    CStartupPages &operator=(const CStartupPages &other);
    /// Leaves the pages as they are.
    virtual ~CStartupPages();

    void setSwitchTime(zt_uint32 value); ///< Stores the switch time, ms.
    void setStickTime(zt_uint32 value);  ///< Stores the stick time, ms.
    zt_uint32 getSwitchTime() const { return switchTime; } ///< The stored switch time.
    zt_uint32 getStickTime() const { return stickTime; }   ///< The stored stick time.

    /// Appends page (not owned), duplicates and NULL included.
    void addPage(CWidget *page);
    /// The pages in the order added.
    const std::vector<CWidget *> &getPages() const { return pages; }

    /// Shows every page in order; a NULL page is skipped. The object itself
    /// is not shown.
    void show();

private:
    zt_uint32 switchTime;
    zt_uint32 stickTime;
    std::vector<CWidget *> pages;
};

ZT_END_NAMESPACE

#endif
