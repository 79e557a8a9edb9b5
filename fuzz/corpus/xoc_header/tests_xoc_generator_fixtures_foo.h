#ifndef FOO_H
#define FOO_H

#include "bar.h"

namespace ui {

// A dial-like panel; the generator sees only the marked parts.
class CFoo : public CBar
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level WRITE setLevel)
public:
    CFoo();
    int level() const;
    void setLevel(int value);

signals:
    void moved(int x, int y);
    void retitled(const CString &text);

public channels:
    void reset();
};

}

#endif
