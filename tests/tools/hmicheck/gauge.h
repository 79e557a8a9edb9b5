#ifndef HMICHECK_TESTS_GAUGE_H
#define HMICHECK_TESTS_GAUGE_H

// A widget class of a library of its own, as an application's plug-in
// would be: the checker knows it only after loading the library.

#include "platform/vitrine/widget.h"

ZT_USE_NAMESPACE

class CGauge : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(int maximum READ maximum)

public:
    CGauge();
    int level() const;
    void setLevel(int value);
    int maximum() const;

signals:
    void levelChanged(int value);

public
    channels : void reset();

private:
    int m_level;
};

#endif
