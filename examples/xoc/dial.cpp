/*
 * Turns a level change into a signal and keeps the end level a receiver is sent.
 */
#include "examples/xoc/dial.h"

CDial::CDial() : m_level(0), m_speed(0) {}

int CDial::level() const
{
    return m_level;
}

void CDial::setLevel(int level)
{
    const int from = m_level;
    m_level = level;
    if (from != level)
        turned(from, level);
}

void CDial::setSpeed(zt_uint16 speed)
{
    m_speed = speed;
}

string CDial::title() const
{
    return "dial";
}

void CDial::reset()
{
    // Emits turned(5, 0) from level 5, and nothing when already at 0.
    setLevel(0);
}

CMeter::CMeter() : m_shown(-1) {}

int CMeter::shown() const
{
    return m_shown;
}

void CMeter::showTurn(int from, int to)
{
    m_shown = to;
}
