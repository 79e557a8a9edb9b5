/*
 * Keeps one integer level, zero at construction and again after reset, which goes through
 * setLevel; the maximum is a constant 100, not stored.
 */
#include "tests/tools/hmicheck/gauge.h"

#include "platform/basalt/classproducer.h"

namespace {

// Registered when the library is loaded.
ZT_REGISTER_CLASS_PRODUCER(CGauge);

} // namespace

CGauge::CGauge() : m_level(0)
{
    (void)ZT_CLASS_PRODUCER_REGISTERED(CGauge);
}

int CGauge::level() const
{
    return m_level;
}

void CGauge::setLevel(int value)
{
    m_level = value;
}

int CGauge::maximum() const
{
    return 100;
}

void CGauge::reset()
{
    setLevel(0);
}
