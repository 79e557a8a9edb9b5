#ifndef CONSUMER_GAUGE_H
#define CONSUMER_GAUGE_H

#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/widget.h"

ZT_USE_NAMESPACE

// The application's own widget: a bar of level steps, 10 pixels each, in
// barColor over its background. Made by name from a description once its
// producer is registered with the class factory.
class CGauge : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(CColor* barColor READ barColorValue WRITE setBarColor)

public:
    CGauge();
    int level() const;
    void setLevel(int level);
    const CColor *barColor() const;
    void setBarColor(CColor *colour);

    // Registers the producer of "CGauge"; false when the name is taken.
    static bool registerProducer();

signals:
    void levelChanged(int level);

public channels:
    // One step more, drawn at once when the gauge is on the screen.
    void raise();

protected:
    virtual void drawWidget(CPainter *painter);

private:
    // The property's READ accessor: the meta-object carries the pointer
    // without const. Code reads barColor() and writes setBarColor().
    CColor *barColorValue() { return &m_bar; }

    int m_level;
    CColor m_bar;
};

#endif
