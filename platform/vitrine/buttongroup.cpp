/*
 * Keeps a set of buttons exclusive by listening to their signals. addButton() registers each
 * button in a list and links its toggled() and clicked() to memberToggled() and memberClicked().
 * Whether a button is checked by a click or by setCheckedIndex(), the change comes back through
 * memberToggled(), which records the new button, unchecks the rest and emits checkedChanged().
 * m_checked and m_checkedIdentity describe the same button and are set and cleared together.
 */
#include "platform/vitrine/buttongroup.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/memberlink.h"
#include "platform/vitrine/memberlist.h"

ZT_BEGIN_NAMESPACE

struct CButtonGroupMembers {
    CMemberList<CButton *> buttons;
    CMemberLinks links;
};

CButtonGroup::CButtonGroup(CWidget *parent)
    : CWidget(parent), m_members(new CButtonGroupMembers), m_checked(NULL), m_checkedIdentity(NULL)
{}

CButtonGroup::~CButtonGroup()
{
    // The links go first, so no member signal can call back into a group that is being torn down.
    // A button whose m_group names another group is left alone.
    m_members->links.detachAll();
    m_members->buttons.forEach([this](const CObject *, CButton *button) {
        if (button->m_group == this)
            button->m_group = NULL;
    });
    delete m_members;
}

bool CButtonGroup::addButton(CObject *object)
{
    CButton *button = object != NULL ? static_cast<CButton *>(object->getObjectbyName("CButton")) : NULL;
    if (button == NULL || m_members->buttons.contains(object))
        return false;
    button->setCheckable(true);
    // Done before the links exist, so this uncheck does not reach memberToggled().
    if (m_checked != NULL)
        button->setChecked(false);
    m_members->buttons.append(object, button);
    if (button->isChecked()) {
        m_checked = button;
        m_checkedIdentity = object;
    }
    button->m_group = this;

    // Only the first link carries the memberGone() callback; the second gets an empty one.
    CMemberLink *toggledLink = m_members->links.add(button, [this](CObject *m) { memberGone(m); });
    toggledLink->onSignal("0toggled(bool)", [this](CObject *m) { memberToggled(m); });
    CMemberLink *clickedLink = m_members->links.add(button, CMemberLink::Callback());
    clickedLink->onSignal("0clicked()", [this](CObject *m) { memberClicked(m); });
    return true;
}

zt_int32 CButtonGroup::buttonCount() const
{
    return static_cast<zt_int32>(m_members->buttons.size());
}

std::vector<CButton *> CButtonGroup::buttons() const
{
    std::vector<CButton *> list;
    m_members->buttons.forEach([&list](const CObject *, CButton *button) { list.push_back(button); });
    return list;
}

zt_int32 CButtonGroup::checkedIndex() const
{
    return m_checked != NULL ? indexOf(m_checkedIdentity) : -1;
}

void CButtonGroup::setCheckedIndex(zt_int32 index)
{
    if (index == -1) {
        CButton *was = m_checked;
        // Cleared before setChecked(false): memberToggled() checks the button again while it is
        // still m_checked.
        m_checked = NULL;
        m_checkedIdentity = NULL;
        if (was != NULL) {
            was->setChecked(false);
            checkedChanged(-1);
        }
        return;
    }
    if (index < 0 || index >= buttonCount())
        return;
    m_members->buttons.at(static_cast<std::size_t>(index))->setChecked(true);
}

void CButtonGroup::memberToggled(CObject *member)
{
    const zt_int32 index = indexOf(member);
    if (index < 0)
        return;
    CButton *button = *m_members->buttons.find(member);
    if (button->isChecked()) {
        if (m_checked == button)
            return;
        // Recorded before the others are unchecked, because each setChecked(false) can re-enter
        // this method. With button 0 checked and button 2 now toggled on, button 0's nested call
        // finds m_checked is button 2 and does nothing, so checkedChanged(2) is emitted once.
        m_checked = button;
        m_checkedIdentity = member;
        for (CButton *other : buttons())
            if (other != button)
                other->setChecked(false);
        checkedChanged(index);
    } else if (button == m_checked) {
        // Only checking another button unchecks the checked one. The
        // button refuses that itself unless another group took it since.
        button->setChecked(true);
    }
}

void CButtonGroup::memberClicked(CObject *member)
{
    const zt_int32 index = indexOf(member);
    if (index < 0)
        return;
    // A click may have unchecked another button of the group.
    for (CButton *button : buttons())
        button->update();
    buttonClicked(index);
}

void CButtonGroup::memberGone(CObject *member)
{
    // The checked button leaving empties the selection without a checkedChanged().
    if (member == m_checkedIdentity) {
        m_checked = NULL;
        m_checkedIdentity = NULL;
    }
    m_members->buttons.remove(member);
}

zt_int32 CButtonGroup::indexOf(const CObject *member) const
{
    return member != NULL ? m_members->buttons.indexOf(member) : -1;
}

ZT_END_NAMESPACE
