#include "gauge.h"

#include "platform/basalt/classfactory.h"
#include "platform/basalt/classproducer.h"
#include "platform/vitrine/painter.h"

namespace {

} // namespace

CGauge::CGauge() : m_level(0) {}

int CGauge::level() const
{
    return m_level;
}

void CGauge::setLevel(int level)
{
    if (level == m_level)
        return;
    m_level = level;
    levelChanged(level);
    update();
}

const CColor *CGauge::barColor() const
{
    return &m_bar;
}

void CGauge::setBarColor(CColor *colour)
{
    if (colour != NULL)
        m_bar = *colour;
}

bool CGauge::registerProducer()
{
    // Made on first use: the plug-in registers from its own initialiser,
    // which may run before this file's objects are constructed.
    static CClassProducer<CGauge> producer("CGauge");
    return CClassFactory::registerClassProducer(&producer);
}

void CGauge::raise()
{
    setLevel(m_level + 1);
}

void CGauge::drawWidget(CPainter *painter)
{
    CWidget::drawWidget(painter);
    painter->fillRect(0, 0, m_level * 10, height(), m_bar);
}
