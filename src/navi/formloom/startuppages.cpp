/*
 * Collects widget pointers through addPage() and shows them in one pass. Copying duplicates the
 * pointers, so a copy and its source show the same widgets, while later additions to one do not
 * reach the other.
 */
#include "src/navi/formloom/startuppages.h"

ZT_BEGIN_NAMESPACE

CStartupPages::CStartupPages() : CWidget(NULL, 0), switchTime(0), stickTime(0) {}

CStartupPages::CStartupPages(zt_uint32 switchTimeValue, zt_uint32 stickTimeValue)
    : CWidget(NULL, 0), switchTime(switchTimeValue), stickTime(stickTimeValue)
{
}

CStartupPages::CStartupPages(const CStartupPages &other)
    : CWidget(other), switchTime(other.switchTime), stickTime(other.stickTime), pages(other.pages)
{
}

CStartupPages &CStartupPages::operator=(const CStartupPages &other)
{
    CWidget::operator=(other);
    switchTime = other.switchTime;
    stickTime = other.stickTime;
    pages = other.pages;
    return *this;
}

CStartupPages::~CStartupPages() {}

void CStartupPages::setSwitchTime(zt_uint32 value)
{
    switchTime = value;
}

void CStartupPages::setStickTime(zt_uint32 value)
{
    stickTime = value;
}

void CStartupPages::addPage(CWidget *page)
{
    pages.push_back(page);
}

void CStartupPages::show()
{
    // A page's show() must not add pages to this object: growing the vector would invalidate the
    // loop's iterators.
    for (CWidget *page : pages) {
        if (page != NULL)
            page->show();
    }
}

ZT_END_NAMESPACE
