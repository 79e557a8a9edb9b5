#ifndef BASALT_MULTIBYTESTRING_H
#define BASALT_MULTIBYTESTRING_H

#include "platform/basalt/global.h"

/// \file
/// CMultiByteString, the framework's string type, and CChar.

ZT_BEGIN_NAMESPACE

/// One byte of a multi-byte text; a plain value.
class ZT_BASALT_DLL CChar
{
public:
    CChar() : m_ch(0) {}                    ///< The NUL byte.
    CChar(zt_char ch) : m_ch(ch) {}         ///< The byte ch.
    zt_char toChar() const { return m_ch; } ///< The byte.
    ///@{
    /// Compares the bytes.
    bool operator==(const CChar &other) const { return m_ch == other.m_ch; }
    bool operator!=(const CChar &other) const { return m_ch != other.m_ch; }
    ///@}

private:
    zt_char m_ch;
};

/// A byte string in the system's multi-byte encoding; a value that owns
/// its bytes (copies are independent). Lengths and positions count bytes.
/// A NULL text is taken as the empty text everywhere. Like any value, one
/// string is not changed by one thread while another uses it.
class ZT_BASALT_DLL CMultiByteString
{
public:
    CMultiByteString(); ///< The empty string.
    /// A copy of the NUL-terminated text.
    CMultiByteString(const zt_char *text);
    /// At most length bytes of text, fewer when a NUL comes first.
    CMultiByteString(const zt_char *text, zt_int32 length);
    ///@{
    /// Copies or takes over other's bytes (a moved-from string stays valid).
    CMultiByteString(const CMultiByteString &other);
    CMultiByteString(CMultiByteString &&other) noexcept;
    ///@}
    ~CMultiByteString();

    ///@{
    /// Replaces the bytes with a copy of other's or text's, or takes over
    /// other's (a moved-from string stays valid).
    CMultiByteString &operator=(const CMultiByteString &other);
    CMultiByteString &operator=(CMultiByteString &&other) noexcept;
    CMultiByteString &operator=(const zt_char *text);
    ///@}

    ///@{
    /// Byte-for-byte equality with text or other.
    bool operator==(const zt_char *text) const;
    bool operator!=(const zt_char *text) const { return !(*this == text); }
    bool operator==(const CMultiByteString &other) const;
    bool operator!=(const CMultiByteString &other) const { return !(*this == other); }
    ///@}
    ///@{
    /// Byte-wise order, as unsigned bytes.
    bool operator<(const CMultiByteString &other) const;
    bool operator<(const zt_char *text) const;
    ///@}

    bool isEmpty() const;       ///< True for a length of 0.
    zt_int32 getLength() const; ///< The length in bytes.
    ///@{
    /// The bytes, always NUL-terminated, never NULL; owned by the string and
    /// valid until it is next changed or destroyed. The writable form allows
    /// changing bytes in place, not the length.
    const zt_char *getString() const;
    operator const zt_char *() const { return getString(); }
    operator zt_char *();
    ///@}

    /// The byte at index, or CChar(0) outside the text.
    CChar getAt(zt_int32 index) const;

    ///@{
    /// Appends a byte or a copy of a text; gives this string.
    CMultiByteString &append(const CChar &ch);
    CMultiByteString &append(const zt_char *text);
    CMultiByteString &append(const CMultiByteString &text);
    CMultiByteString &operator+=(const CChar &ch) { return append(ch); }
    CMultiByteString &operator+=(const zt_char *text) { return append(text); }
    CMultiByteString &operator+=(const CMultiByteString &text) { return append(text); }
    ///@}

    /// count bytes from start, clipped to the text; a negative start counts
    /// as 0, a negative count runs to the end.
    CMultiByteString subString(zt_int32 start, zt_int32 count) const;

    /// Position of text, or -1. Forward: the first occurrence at or after
    /// start. Backward: the last occurrence that begins at or before start;
    /// a negative start counts from the end (-1 is the last byte).
    zt_int32 find(const zt_char *text, zt_int32 start = 0, bool forward = true) const;

    void clear(); ///< Makes the string empty.
    /// The bytes as a std::string, owned by this string.
    const std::string &toStdString() const { return m_text; }

private:
    std::string m_text;
};

///@{
/// A new string of left's bytes followed by right's.
ZT_BASALT_DLL CMultiByteString operator+(const CMultiByteString &left, const CMultiByteString &right);
ZT_BASALT_DLL CMultiByteString operator+(const CMultiByteString &left, const zt_char *right);
ZT_BASALT_DLL CMultiByteString operator+(const zt_char *left, const CMultiByteString &right);
ZT_BASALT_DLL CMultiByteString operator+(const CMultiByteString &left, const CChar &right);
///@}
///@{
/// Byte-for-byte equality of a text with a string.
inline bool operator==(const zt_char *left, const CMultiByteString &right) { return right == left; }
inline bool operator!=(const zt_char *left, const CMultiByteString &right) { return right != left; }
///@}

ZT_END_NAMESPACE

#endif
