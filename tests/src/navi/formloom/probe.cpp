/*
 * Records what is done to the widget. The four plain setters keep their value and count in writes,
 * so setting the same value twice still shows; the capacity setters and the channels only append a
 * line to calls.
 */
#include "tests/src/navi/formloom/probe.h"

#include "platform/basalt/classproducer.h"

namespace {

// Registered when the library is loaded.
ZT_REGISTER_CLASS_PRODUCER(CProbe);

} // namespace

CProbe::CProbe() : writes(0), m_level(0), m_picture(NULL), m_hasTint(false)
{
    (void)ZT_CLASS_PRODUCER_REGISTERED(CProbe);
}

string CProbe::note() const
{
    return m_note;
}

void CProbe::setNote(const string &text)
{
    ++writes;
    m_note = text;
}

int CProbe::level() const
{
    return m_level;
}

void CProbe::setLevel(int value)
{
    ++writes;
    m_level = value;
}

CHMIImage *CProbe::picture() const
{
    return m_picture;
}

void CProbe::setPicture(CHMIImage *image)
{
    ++writes;
    m_picture = image;
}

CColor *CProbe::tint() const
{
    return m_hasTint ? const_cast<CColor *>(&m_tint) : NULL;
}

void CProbe::setTint(CColor *colour)
{
    ++writes;
    // NULL takes the tint away, so tint() gives NULL again, yet the call still counts as a write.
    m_hasTint = colour != NULL;
    if (colour != NULL)
        m_tint = *colour;
}

void CProbe::setNameAtCapacity(const string &)
{
    calls.push_back("capacityNameOfTwentyNineBytes");
}

void CProbe::setNameOverCapacity(const string &)
{
    calls.push_back("capacityNameOfTwentyNineBytesX");
}

void CProbe::onTimer()
{
    calls.push_back("onTimer");
}

void CProbe::onValue(int value)
{
    calls.push_back("onValue " + std::to_string(value));
}
