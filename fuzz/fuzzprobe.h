#ifndef ZT_FUZZ_FUZZPROBE_H
#define ZT_FUZZ_FUZZPROBE_H

// A widget class of the loader targets, made by the class factory as
// "FzProbe": it counts the objects made and alive, and keeps every text
// a description sets, so a target can hold the results against its input.

#include "platform/basalt/multibytestring.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/widget.h"

#include <string>
#include <vector>

ZT_USE_NAMESPACE

class FzProbe : public CWidget
{
    ZT_OBJECT
    ZT_PROPERTY(string note READ note WRITE setNote)
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(CColor* tint WRITE setTint)

public:
    FzProbe();
    ~FzProbe();
    string note() const;
    void setNote(const string &text);
    int level() const;
    void setLevel(int value);
    void setTint(CColor *colour);

    // Made by the producer, and not yet released.
    static int made();
    static int alive();
    // Every note set on any probe since the last reset.
    static std::vector<std::string> &notes();
    static void reset();

    int calls;
    int lastValue;
    CMultiByteString lastText;

signals:
    void ping();
    void pingValue(int value);
    void pingText(int value, const CMultiByteString &text);

public channels:
    void onPing();
    void onValue(int value);
    void onText(int value, const CMultiByteString &text);

private:
    string m_note;
    int m_level;
};

#endif
