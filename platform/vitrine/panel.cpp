/*
 * Adds no behaviour to CWidget: construction, destruction and copying pass straight through to it.
 */
#include "platform/vitrine/panel.h"

ZT_BEGIN_NAMESPACE

CPanel::CPanel(CWidget *parent) : CWidget(parent) {}

CPanel::~CPanel() {}

CPanel::CPanel(const CPanel &other) : CWidget(other) {}

CPanel &CPanel::operator=(const CPanel &other)
{
    CWidget::operator=(other);
    return *this;
}

ZT_END_NAMESPACE
