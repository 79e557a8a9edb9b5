#ifndef BASALT_MULTIBYTESTRING_H
#define BASALT_MULTIBYTESTRING_H

#include "platform/basalt/global.h"

ZT_BEGIN_NAMESPACE

// One byte of a multi-byte text.
class ZT_BASALT_DLL CChar
{
public:
    CChar() : m_ch(0) {}
    CChar(zt_char ch) : m_ch(ch) {}
    zt_char toChar() const { return m_ch; }
    bool operator==(const CChar &other) const { return m_ch == other.m_ch; }
    bool operator!=(const CChar &other) const { return m_ch != other.m_ch; }

private:
    zt_char m_ch;
};

// A byte string in the system's multi-byte encoding. Lengths and positions
// count bytes. A NULL text is taken as the empty text everywhere.
class ZT_BASALT_DLL CMultiByteString
{
public:
    CMultiByteString();
    CMultiByteString(const zt_char *text);
    // At most length bytes of text, fewer when a NUL comes first.
    CMultiByteString(const zt_char *text, zt_int32 length);
    CMultiByteString(const CMultiByteString &other);
    CMultiByteString(CMultiByteString &&other) noexcept;
    ~CMultiByteString();

    CMultiByteString &operator=(const CMultiByteString &other);
    CMultiByteString &operator=(CMultiByteString &&other) noexcept;
    CMultiByteString &operator=(const zt_char *text);

    bool operator==(const zt_char *text) const;
    bool operator!=(const zt_char *text) const { return !(*this == text); }
    bool operator==(const CMultiByteString &other) const;
    bool operator!=(const CMultiByteString &other) const { return !(*this == other); }
    // Byte-wise order, as unsigned bytes.
    bool operator<(const CMultiByteString &other) const;
    bool operator<(const zt_char *text) const;

    bool isEmpty() const;
    zt_int32 getLength() const;
    // Always NUL-terminated, never NULL.
    const zt_char *getString() const;
    operator const zt_char *() const { return getString(); }
    operator zt_char *();

    // The byte at index, or CChar(0) outside the text.
    CChar getAt(zt_int32 index) const;

    CMultiByteString &append(const CChar &ch);
    CMultiByteString &append(const zt_char *text);
    CMultiByteString &append(const CMultiByteString &text);
    CMultiByteString &operator+=(const CChar &ch) { return append(ch); }
    CMultiByteString &operator+=(const zt_char *text) { return append(text); }
    CMultiByteString &operator+=(const CMultiByteString &text) { return append(text); }

    // count bytes from start, clipped to the text; a negative start counts
    // as 0, a negative count runs to the end.
    CMultiByteString subString(zt_int32 start, zt_int32 count) const;

    // Position of text, or -1. Forward: the first occurrence at or after
    // start. Backward: the last occurrence that begins at or before start;
    // a negative start counts from the end (-1 is the last byte).
    zt_int32 find(const zt_char *text, zt_int32 start = 0, bool forward = true) const;

    void clear();
    const std::string &toStdString() const { return m_text; }

private:
    std::string m_text;
};

ZT_BASALT_DLL CMultiByteString operator+(const CMultiByteString &left, const CMultiByteString &right);
ZT_BASALT_DLL CMultiByteString operator+(const CMultiByteString &left, const zt_char *right);
ZT_BASALT_DLL CMultiByteString operator+(const zt_char *left, const CMultiByteString &right);
ZT_BASALT_DLL CMultiByteString operator+(const CMultiByteString &left, const CChar &right);
inline bool operator==(const zt_char *left, const CMultiByteString &right) { return right == left; }
inline bool operator!=(const zt_char *left, const CMultiByteString &right) { return right != left; }

ZT_END_NAMESPACE

#endif
