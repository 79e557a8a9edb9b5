/*
 * Turns the model into live Vitrine widgets, shows the forms in model order and redraws them
 * through the last one shown. Construction does all the setting up, so drawFrame measures drawing
 * alone. The object owns the widgets it makes and deletes them itself.
 */
#include "bench/drawing/widgetscreen.h"

#include "platform/vitrine/button.h"
#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/label.h"
#include "platform/vitrine/panel.h"
#include "platform/vitrine/resmanage.h"

namespace drawbench {

WidgetScreen::WidgetScreen(const Screen &screen, ZT::CResManage *resources) : m_top(nullptr)
{
    // Looked up once and shared by the widgets that show it. The destructor deletes widgets only,
    // not this image.
    ZT::CHMIImage *image = resources->findOrMakeImageRes(ZT::CMultiByteString(kImageEntry));
    for (const WidgetLook &look : screen.widgets) {
        // Works only because a parent stands earlier in the model and so already has its entry in
        // m_widgets.
        ZT::CWidget *parent = look.parent >= 0 ? m_widgets[static_cast<std::size_t>(look.parent)] : nullptr;
        ZT::CWidget *w = nullptr;
        if (look.kind == Kind::Panel)
            w = new ZT::CPanel(parent);
        else if (look.kind == Kind::Button)
            w = new ZT::CButton(parent);
        else
            w = new ZT::CLabel(parent);
        if (look.kind == Kind::Button) {
            // The setters get the address of a local copy, which keeps the const model out of
            // their reach.
            ZT::CRect rect = look.rect;
            w->setRect(&rect);
        } else {
            w->setX(look.rect.x);
            w->setY(look.rect.y);
            w->setWidth(look.rect.width);
            w->setHeight(look.rect.height);
        }
        ZT::CColor background = look.background;
        w->setBackground(&background);
        if (look.kind != Kind::Panel) {
            ZT::CColor border = look.border;
            ZT::CColor text = look.text;
            w->setBorderColor(&border);
            w->setTextColor(&text);
            w->setTitle(look.title);
        }
        if (look.font.bold) {
            ZT::CFontSpec font = look.font;
            w->setFont(&font);
        }
        if (look.hasImage)
            w->setImage(image);
        m_widgets.push_back(w);
    }
    for (int form : screen.forms) {
        // Ends up as the last form, or stays null for a model without forms.
        m_top = m_widgets[static_cast<std::size_t>(form)];
        m_top->show();
    }
}

WidgetScreen::~WidgetScreen()
{
    // With 100 widgets this deletes 99 down to 51, then their panel 50, then 49 down to panel 0.
    for (auto it = m_widgets.rbegin(); it != m_widgets.rend(); ++it)
        delete *it;
}

void WidgetScreen::drawFrame()
{
    if (m_top != nullptr)
        m_top->update();
}

} // namespace drawbench
