/*
 * Records the calls that reach it: clicks as a count, arguments in order of arrival. One channel
 * also destroys another object while running.
 */
#include "tests/platform/vitrine/widgets/signalprobe.h"

ZT_BEGIN_NAMESPACE

CSignalProbe::CSignalProbe() : clicks(0), indexes(), toggles(), victim(NULL) {}

void CSignalProbe::onClicked()
{
    ++clicks;
}

void CSignalProbe::onIndex(int index)
{
    indexes.push_back(index);
}

void CSignalProbe::onToggled(bool checked)
{
    toggles.push_back(checked);
}

void CSignalProbe::onClickedDelete()
{
    ++clicks;
    delete victim;
    victim = NULL;
}

ZT_END_NAMESPACE
