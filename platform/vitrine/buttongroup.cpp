#include "platform/vitrine/buttongroup.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/memberlink.h"

#include "platform/basalt/workcount.h"

#include <algorithm>

ZT_BEGIN_NAMESPACE

namespace {

void countSteps(std::size_t steps)
{
    zt_countWork(ZT_WORK_CONTAINER_STEPS, steps);
}

void dropDeadLinks(std::vector<std::unique_ptr<CMemberLink>> &links)
{
    countSteps(links.size());
    links.erase(std::remove_if(links.begin(), links.end(),
                               [](const std::unique_ptr<CMemberLink> &l) { return l->member() == NULL; }),
                links.end());
}

} // namespace

CButtonGroup::CButtonGroup(CWidget *parent) : CWidget(parent), m_buttons(), m_checked(NULL), m_links() {}

CButtonGroup::~CButtonGroup()
{
    for (auto &link : m_links)
        link->detach();
    for (const Member &m : m_buttons)
        if (m.button->m_group == this)
            m.button->m_group = NULL;
}

bool CButtonGroup::addButton(CObject *object)
{
    CButton *button = object != NULL ? static_cast<CButton *>(object->getObjectbyName("CButton")) : NULL;
    if (button == NULL || indexOf(object) >= 0)
        return false;
    // Links of buttons that went away are dropped here, never from inside
    // their own callbacks.
    dropDeadLinks(m_links);
    button->setCheckable(true);
    if (m_checked != NULL)
        button->setChecked(false);
    m_buttons.push_back(Member{button, object});
    if (button->isChecked())
        m_checked = button;
    button->m_group = this;

    std::unique_ptr<CMemberLink> toggledLink(new CMemberLink(button, [this](CObject *m) { memberGone(m); }));
    toggledLink->onSignal("0toggled(bool)", [this](CObject *m) { memberToggled(m); });
    std::unique_ptr<CMemberLink> clickedLink(new CMemberLink(button, CMemberLink::Callback()));
    clickedLink->onSignal("0clicked()", [this](CObject *m) { memberClicked(m); });
    m_links.push_back(std::move(toggledLink));
    m_links.push_back(std::move(clickedLink));
    return true;
}

std::vector<CButton *> CButtonGroup::buttons() const
{
    std::vector<CButton *> list;
    for (const Member &m : m_buttons)
        list.push_back(m.button);
    return list;
}

zt_int32 CButtonGroup::checkedIndex() const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].button == m_checked)
            return static_cast<zt_int32>(i);
    return -1;
}

void CButtonGroup::setCheckedIndex(zt_int32 index)
{
    if (index == -1) {
        CButton *was = m_checked;
        m_checked = NULL;
        if (was != NULL) {
            was->setChecked(false);
            checkedChanged(-1);
        }
        return;
    }
    if (index < 0 || index >= buttonCount())
        return;
    m_buttons[static_cast<std::size_t>(index)].button->setChecked(true);
}

void CButtonGroup::memberToggled(CObject *member)
{
    const zt_int32 index = indexOf(member);
    if (index < 0)
        return;
    CButton *button = m_buttons[static_cast<std::size_t>(index)].button;
    if (button->isChecked()) {
        if (m_checked == button)
            return;
        m_checked = button;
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
    const zt_int32 index = indexOf(member);
    if (index < 0)
        return;
    if (m_checked == m_buttons[static_cast<std::size_t>(index)].button)
        m_checked = NULL;
    countSteps(m_buttons.size() - static_cast<std::size_t>(index));
    m_buttons.erase(m_buttons.begin() + index);
}

zt_int32 CButtonGroup::indexOf(const CObject *member) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].identity == member) {
            countSteps(i + 1);
            return static_cast<zt_int32>(i);
        }
    countSteps(m_buttons.size());
    return -1;
}

ZT_END_NAMESPACE
