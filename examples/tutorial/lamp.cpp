#include "lamp.h"

#include "platform/vitrine/painter.h"

CLamp::CLamp(CWidget *parent) : CWidget(parent), m_level(0) {}

int CLamp::level() const
{
    return m_level;
}

void CLamp::setLevel(int level)
{
    level = level < 0 ? 0 : level > 3 ? 3 : level;
    if (level == m_level)
        return;
    m_level = level;
    levelChanged(level);
    update(); // draws only while the lamp is on the screen
}

const CColor *CLamp::glow() const
{
    return &m_glow;
}

void CLamp::setGlow(CColor *colour)
{
    if (colour == NULL)
        return;
    m_glow = *colour;
    update();
}

void CLamp::brighter()
{
    setLevel(m_level == 3 ? 0 : m_level + 1);
}

// tutorial:begin draw
void CLamp::drawWidget(CPainter *painter)
{
    CWidget::drawWidget(painter); // background, image and frame
    if (m_level == 0)
        return;
    CColor light = m_glow;
    light.a = static_cast<zt_uint8>(m_glow.a * m_level / 3); // blended over the background
    painter->fillRect(8, 8, width() - 16, height() - 16, light);
}
// tutorial:end
