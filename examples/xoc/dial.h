#ifndef EXAMPLES_XOC_DIAL_H
#define EXAMPLES_XOC_DIAL_H

#include "vitrine/widget.h"

namespace ui {

/* A round control that reports every turn and
   can be set from another object's signal. */
class ZT_DLL_EXPORT CDial : public CWidget
{
ZT_OBJECT
ZT_PROPERTY(int level READ level WRITE setLevel)
public:
CDial();
int level() const;
signals:
void turned(int from, int to); // on change
public channels:
void setLevel(int value);
private:
int m_level;
};

// Shows a route's progress; its title can be set by name from an HMI file.
class ZT_NAVI_DLL_ROUTE CRouteBar : public CWidget
{
ZT_OBJECT
ZT_PROPERTY(CString title READ title WRITE setTitle)
ZT_PROPERTY(zt_uint16 percent WRITE setPercent)
public:
CRouteBar();
const CString &title() const;
signals:
void finished();
void progressed(zt_uint16 percent, const CString &street);
public channels:
void setTitle(const CString &text);
void setPercent(zt_uint16 value);
void reset(void);
};

// Not marked: no ZT_OBJECT, so nothing is generated for it.
class CDialStyle
{
public:
int radius;
};

}

#endif
