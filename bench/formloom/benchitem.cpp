#include "bench/formloom/benchitem.h"

#include "platform/basalt/classfactory.h"

namespace {

class CBenchItemProducer : public IClassObjectProducer
{
public:
    CObject *create() override { return new CBenchItem; }
    void release(CObject **object) override
    {
        if (object != NULL && *object != NULL) {
            delete *object;
            *object = NULL;
        }
    }
    void getClassName(CMultiByteString &name) override { name = "CBenchItem"; }
};

CBenchItemProducer producer;
const bool registered = CClassFactory::registerClassProducer(&producer);

} // namespace

CBenchItem::CBenchItem() : m_x(0), m_y(0), m_width(0), m_height(0), m_enabled(false), m_updates(0)
{
    (void)registered;
}

void CBenchItem::update()
{
    ++m_updates;
}
