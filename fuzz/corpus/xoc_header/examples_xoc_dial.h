#ifndef EXAMPLES_XOC_DIAL_H
#define EXAMPLES_XOC_DIAL_H

#include "platform/basalt/object.h"
#include "platform/basalt/multibytestring.h"

// Application headers name the framework unqualified: xocwin reads base
// classes and parameter types as single tokens.
ZT_USE_NAMESPACE

// A round control that reports every turn.
class CDial : public CObject
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(zt_uint16 speed WRITE setSpeed)      // WRITE only: reading it gives an invalid variant
    ZT_PROPERTY(string title READ title)             // READ only: setProperty refuses it

public:
    CDial();
    int level() const;
    void setLevel(int level);
    void setSpeed(zt_uint16 speed);
    string title() const;

signals:                              // declared only: xocwin writes the bodies
    void turned(int from, int to);
    void renamed(const CMultiByteString &name);

public channels:
    void reset();

private:
    int m_level;
    zt_uint16 m_speed;
};

// Shows where the last turn it was sent ended.
class CMeter : public CObject
{
    ZT_OBJECT

public:
    CMeter();
    int shown() const;

public channels:
    void showTurn(int from, int to);

private:
    int m_shown;
};

#endif
