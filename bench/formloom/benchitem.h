#ifndef FORMLOOM_BENCH_BENCHITEM_H
#define FORMLOOM_BENCH_BENCHITEM_H

// The cheap object of the reader benchmark, made by the class factory as
// "CBenchItem": a plain object with the description's properties, a
// clicked() signal and an update() channel, and nothing behind them, so
// that a load's time is the reader's and not the widgets'.

#include "platform/basalt/object.h"

#include <string>

ZT_USE_NAMESPACE

class CBenchItem : public CObject
{
    ZT_OBJECT
    ZT_PROPERTY(int x READ x WRITE setX)
    ZT_PROPERTY(int y READ y WRITE setY)
    ZT_PROPERTY(zt_uint16 width READ width WRITE setWidth)
    ZT_PROPERTY(zt_uint16 height READ height WRITE setHeight)
    ZT_PROPERTY(string title READ title WRITE setTitle)
    ZT_PROPERTY(bool enabled READ enabled WRITE setEnabled)

public:
    CBenchItem();

    int x() const { return m_x; }
    void setX(int value) { m_x = value; }
    int y() const { return m_y; }
    void setY(int value) { m_y = value; }
    zt_uint16 width() const { return m_width; }
    void setWidth(zt_uint16 value) { m_width = value; }
    zt_uint16 height() const { return m_height; }
    void setHeight(zt_uint16 value) { m_height = value; }
    string title() const { return m_title; }
    void setTitle(const string &value) { m_title = value; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool value) { m_enabled = value; }

    // How many times update() was called, for the check of connections.
    int updates() const { return m_updates; }

signals:
    void clicked();

public channels:
    void update();

private:
    int m_x;
    int m_y;
    zt_uint16 m_width;
    zt_uint16 m_height;
    string m_title;
    bool m_enabled;
    int m_updates;
};

#endif
