#ifndef XOC_METACODETEXT_H
#define XOC_METACODETEXT_H

// Fixed texts of the generated source that are not ASCII, and the two
// file header settings. The non-ASCII texts are GBK (code page 936) bytes,
// spelled as escapes so that no source encoding can alter them. A literal
// is split wherever a hex digit would otherwise extend an escape.

namespace xoc {
namespace metacode {

// Ownership notice and author of the file header comment.
inline constexpr const char ownerNoticeText[] =
    "Copyright (C) The ZT Framework Project. All rights reserved.";
inline constexpr const char authorText[] = "ZT Framework Team";

// Full-width colon and comma of the file header.
inline constexpr const char fullColon[] = "\xA3\xBA";
inline constexpr const char fullComma[] = "\xA3\xAC";

// "版本号" (version number)
inline constexpr const char versionComment[] = "\xB0\xE6\xB1\xBE\xBA\xC5";

// "类名索引" (class name index)
inline constexpr const char classNameComment[] = "\xC0\xE0\xC3\xFB\xCB\xF7\xD2\xFD";

// "方法索引的偏移（相对本结构的偏移量为6）"
inline constexpr const char methodOffsetComment[] =
    "\xB7\xBD\xB7\xA8\xCB\xF7\xD2\xFD\xB5\xC4\xC6\xAB\xD2\xC6"
    "\xA3\xA8"
    "\xCF\xE0\xB6\xD4\xB1\xBE\xBD\xE1\xB9\xB9\xB5\xC4\xC6\xAB\xD2\xC6\xC1\xBF\xCE\xAA"
    "6"
    "\xA3\xA9";

// " 方法签名的索引（相对s_meta_str_"
inline constexpr const char signatureCommentHead[] =
    " \xB7\xBD\xB7\xA8\xC7\xA9\xC3\xFB\xB5\xC4\xCB\xF7\xD2\xFD"
    "\xA3\xA8"
    "\xCF\xE0\xB6\xD4"
    "s_meta_str_";

// "结构的偏移）"
inline constexpr const char signatureCommentTail[] =
    "\xBD\xE1\xB9\xB9\xB5\xC4\xC6\xAB\xD2\xC6"
    "\xA3\xA9";

} // namespace metacode
} // namespace xoc

#endif
