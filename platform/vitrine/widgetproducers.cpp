// The class-factory producers of Vitrine's classes, registered when the
// library is loaded, so a description can create any of them by name.

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classproducer.h"
#include "platform/vitrine/buttongroup.h"
#include "platform/vitrine/button.h"
#include "platform/vitrine/imagebox.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/listbox.h"
#include "platform/vitrine/map.h"
#include "platform/vitrine/mappanel.h"
#include "platform/vitrine/menubutton.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/scrollbar.h"
#include "platform/vitrine/tabcontrol.h"
#include "platform/vitrine/widget.h"

ZT_BEGIN_NAMESPACE

namespace {

// Every class a description can name; a new class is one line here.
#define ZT_VITRINE_CLASSES(X) \
    X(CWidget)                \
    X(CPanel)                 \
    X(CButton)                \
    X(CMenuButton)            \
    X(CLabel)                 \
    X(CImageBox)              \
    X(CListBox)               \
    X(CScrollBar)             \
    X(CButtonGroup)           \
    X(CTabControl)            \
    X(CMapPanel)              \
    X(CMap)

#define ZT_VITRINE_PRODUCER(name) CClassProducer<name> producer##name(#name);
ZT_VITRINE_CLASSES(ZT_VITRINE_PRODUCER)
#undef ZT_VITRINE_PRODUCER

bool registerAll()
{
    bool all = true;
#define ZT_VITRINE_REGISTER(name) all = CClassFactory::registerClassProducer(&producer##name) && all;
    ZT_VITRINE_CLASSES(ZT_VITRINE_REGISTER)
#undef ZT_VITRINE_REGISTER
    return all;
}

// Producers live as long as the library; they are never unregistered.
const bool registered = registerAll();

} // namespace

ZT_END_NAMESPACE
