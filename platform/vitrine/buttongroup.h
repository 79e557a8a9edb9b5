#ifndef VITRINE_BUTTONGROUP_H
#define VITRINE_BUTTONGROUP_H

#include "platform/vitrine/widget.h"

#include <vector>

ZT_BEGIN_NAMESPACE

class CButton;
struct CButtonGroupMembers;

/// Keeps one button of a set checked at a time: checking one (by a click
/// or through its checked property) unchecks the others, and the checked
/// button stays checked when clicked again or told to uncheck, without
/// toggling. The buttons stay where their parents put them; the group
/// itself is a widget like a panel (it draws only its own background, image
/// and frame, if any are set). A button destroyed while in the group leaves
/// it. Adding n buttons and releasing them is O(n) work.
///
/// The group does not own its buttons: whoever made them destroys them.
class ZT_VITRINE_DLL CButtonGroup : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int checkedIndex READ checkedIndex WRITE setCheckedIndex)

public:
    /// An empty group inside parent.
    explicit CButtonGroup(CWidget *parent = NULL);
    /// Lets go of its buttons, which stay as they are.
    virtual ~CButtonGroup();
    CButtonGroup(const CButtonGroup &) = delete;
    CButtonGroup &operator=(const CButtonGroup &) = delete;

    /// Adds a button (a CButton or a class derived from it), not owned, and
    /// makes it checkable; when the group already has a checked button the
    /// new one is unchecked. False, with nothing changed, for NULL, an
    /// object that is no button, or a button already in the group.
    bool addButton(CObject *button);

    /// The buttons in the order added.
    std::vector<CButton *> buttons() const;
    /// How many buttons the group holds.
    zt_int32 buttonCount() const;
    /// The checked button, NULL for none.
    CButton *checkedButton() const { return m_checked; }
    /// The checked button's index, -1 for none.
    zt_int32 checkedIndex() const;
    /// Checks the button at index (draws nothing); -1 unchecks all, other
    /// numbers outside the group change nothing.
    void setCheckedIndex(zt_int32 index);

signals:
    /// The button at index was clicked.
    void buttonClicked(int index);
    /// The checked button changed to the one at index (-1: none).
    void checkedChanged(int index);

private:
    void memberToggled(CObject *member);
    void memberClicked(CObject *member);
    void memberGone(CObject *member);
    zt_int32 indexOf(const CObject *member) const;

    // The buttons, each under the object it was handed over as, and the
    // links that tell the group of them.
    CButtonGroupMembers *m_members;
    CButton *m_checked;
    const CObject *m_checkedIdentity;
};

ZT_END_NAMESPACE

#endif
