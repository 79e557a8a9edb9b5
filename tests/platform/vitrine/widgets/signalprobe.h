#ifndef VITRINE_WIDGETS_TESTS_SIGNALPROBE_H
#define VITRINE_WIDGETS_TESTS_SIGNALPROBE_H

// A receiver for connections made by text, as a description makes them:
// it counts what reached each channel.

#include "platform/basalt/object.h"

#include <vector>

ZT_BEGIN_NAMESPACE

class CSignalProbe : public CObject
{
    ZT_OBJECT

public:
    CSignalProbe();

    int clicks;
    std::vector<int> indexes;
    std::vector<bool> toggles;
    // Destroyed by onClickedDelete, when set.
    CObject *victim;

public channels:
    void onClicked();
    void onIndex(int index);
    void onToggled(bool checked);
    void onClickedDelete();
};

ZT_END_NAMESPACE

#endif
