#ifndef FORMLOOM_TESTS_PROBE_H
#define FORMLOOM_TESTS_PROBE_H

// A widget class of the tests' own, made by the class factory as "CProbe",
// that records what a description does to it.

#include "platform/vitrine/hmiimage.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/widget.h"

#include <string>
#include <vector>

ZT_USE_NAMESPACE

class CProbe : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(string note READ note WRITE setNote)
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(CHMIImage* picture READ picture WRITE setPicture)
    ZT_PROPERTY(CColor* tint READ tint WRITE setTint)
    // Names as long as the compact text's property name field, and one
    // byte longer: the one set tells whether the name was cut.
    ZT_PROPERTY(string capacityNameOfTwentyNineBytes WRITE setNameAtCapacity)
    ZT_PROPERTY(string capacityNameOfTwentyNineBytesX WRITE setNameOverCapacity)

public:
    CProbe();
    string note() const;
    void setNote(const string &text);
    int level() const;
    void setLevel(int value);
    CHMIImage *picture() const;
    void setPicture(CHMIImage *image);
    CColor *tint() const;
    void setTint(CColor *colour);
    // Each records its property's name in calls.
    void setNameAtCapacity(const string &text);
    void setNameOverCapacity(const string &text);

    std::vector<std::string> calls;
    int writes;

signals:
    void ping();
    void pingValue(int value);

public channels:
    void onTimer();
    void onValue(int value);

private:
    string m_note;
    int m_level;
    CHMIImage *m_picture;
    CColor m_tint;
    bool m_hasTint;
};

#endif
