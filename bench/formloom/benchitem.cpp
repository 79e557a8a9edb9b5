#include "bench/formloom/benchitem.h"

#include "platform/basalt/classproducer.h"

namespace {

// Registered when the library is loaded.
ZT_REGISTER_CLASS_PRODUCER(CBenchItem);

} // namespace

CBenchItem::CBenchItem() : m_x(0), m_y(0), m_width(0), m_height(0), m_enabled(false), m_updates(0)
{
    (void)ZT_CLASS_PRODUCER_REGISTERED(CBenchItem);
}

void CBenchItem::update()
{
    ++m_updates;
}
