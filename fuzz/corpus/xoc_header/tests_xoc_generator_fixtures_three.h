/*
 * Small class declarations, with and without ZT_OBJECT, that spread a property, a signal and a
 * channel over two namespaces.
 */
namespace ui {

class CObject
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level)
public:
    int level() const;
};

class CPlain : public CObject
{
public:
    void ping();
};

class CKnob : public CObject
{
    ZT_OBJECT
signals:
    void turned(int to);
};

}

namespace core {

class CSink : CKnob
{
    ZT_OBJECT
public channels:
    void onTurned(int to);
};

}
