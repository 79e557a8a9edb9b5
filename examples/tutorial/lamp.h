#ifndef TUTORIAL_LAMP_H
#define TUTORIAL_LAMP_H

#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/widget.h"

ZT_USE_NAMESPACE

// A lamp: its background with a square of glow colour inside, the
// stronger the higher its level (0 off, 3 full).
class CLamp : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(CColor* glow READ glowValue WRITE setGlow)

public:
    // The class factory makes it with no arguments, then the loader gives
    // it its parent.
    explicit CLamp(CWidget *parent = NULL);
    int level() const;
    void setLevel(int level);
    const CColor *glow() const;
    void setGlow(CColor *colour);

signals:
    void levelChanged(int level);

public channels:
    // One level up; from full back to off.
    void brighter();

protected:
    virtual void drawWidget(CPainter *painter);

private:
    // The READ accessor of glow: the meta-object carries the pointer
    // without const.
    CColor *glowValue() { return &m_glow; }

    int m_level;
    CColor m_glow;
};

#endif
