/*
 * Words one XML fault as a single sentence. The fault's kind picks the sentence, and its name,
 * element, endTag and detail fill the gaps. openedAt adds the place where something was opened and
 * quotedByte shows a byte of the file, so both read alike in each message that uses them.
 */
#include "tools/hmicheck/xmlfaultmessage.h"

#include <cstdio>

ZT_BEGIN_NAMESPACE

namespace {

// A byte the author wrote, quoted; a control byte as \xNN.
std::string quotedByte(const std::string &detail)
{
    // With no byte to show the quotes stay empty; detail[0] would give a NUL that the file does
    // not hold.
    if (detail.empty())
        return "''";
    const unsigned char byte = static_cast<unsigned char>(detail[0]);
    // An apostrophe goes in double quotes, since ''' would be hard to read.
    if (byte == '\'')
        return "\"'\"";
    if (byte >= 0x20 && byte != 0x7F)
        return "'" + detail.substr(0, 1) + "'";
    char escaped[8];
    // Four characters, two quotes and the terminator take seven of the eight bytes: a tab becomes
    // '\x09'.
    std::snprintf(escaped, sizeof escaped, "'\\x%02x'", byte);
    return escaped;
}

std::string openedAt(const std::string &opened)
{
    // The leading blank belongs to the phrase, so the sentence around it closes up when opened is
    // empty.
    return opened.empty() ? std::string() : " opened at " + opened;
}

} // namespace

std::string xmlFaultMessage(const CXmlFault &fault, const std::string &opened)
{
    const std::string at = openedAt(opened);
    const std::string &name = fault.name;
    switch (fault.kind) {
    case CXmlFault::StartTagNotClosed:
        return "the start tag <" + name + at + " is not closed: '>' is missing";
    case CXmlFault::StartTagStray:
        return quotedByte(fault.detail) + " in the start tag <" + name + at +
               " begins no attribute: write name=\"value\", or end the tag with '>'";
    case CXmlFault::AttributeWithoutValue:
        return "attribute '" + name + "' of <" + fault.element + " has no value: write " + name + "=\"...\"";
    case CXmlFault::AttributeNotQuoted:
        return "the value of attribute '" + name + "' of <" + fault.element + " is not in quotes: write " + name +
               "=\"...\"";
    case CXmlFault::AttributeNotClosed:
        return "the value of attribute '" + name + "' of <" + fault.element + " is not closed: no " +
               quotedByte(fault.detail) + " ends it before the end of the file";
    case CXmlFault::AttributeRunsOn:
        return "the value of attribute '" + name + "'" + at + " is followed by " + quotedByte(fault.detail) +
               ", where a blank, '>' or '/>' belongs: is a quote missing?";
    case CXmlFault::EndTagNotClosed:
        return "the end tag </" + name + at + " is not closed: '>' is missing";
    case CXmlFault::ElementNotClosed:
        // An empty endTag means that the input ran out. Otherwise it names the end tag that came
        // too early: "element <p> is not closed: </w> comes before its </p>".
        if (fault.endTag.empty())
            return "element <" + name + ">" + at + " is not closed: the file ends before its </" + name + ">";
        return "element <" + name + ">" + at + " is not closed: </" + fault.endTag + "> comes before its </" + name +
               ">";
    case CXmlFault::EndTagClosesNothing:
        return "the end tag </" + fault.endTag + "> closes no element: every element is closed before it";
    case CXmlFault::StrayLessThan:
        return "'<' begins no tag here (write &lt; for a '<' in text)";
    case CXmlFault::CommentNotClosed:
        return "the comment is not closed: no '-->' ends it before the end of the file";
    case CXmlFault::CDataNotClosed:
        return "the CDATA section is not closed: no ']]>' ends it before the end of the file";
    case CXmlFault::InstructionNotClosed:
        return "a '<?' instruction is not closed: '?>' is missing";
    case CXmlFault::DoctypeMalformed:
        return "a <!DOCTYPE declaration is not closed, or stands inside an element";
    case CXmlFault::SecondRoot:
        return "element <" + name + "> is a second root element: one root element holds all of a file's entries";
    case CXmlFault::TextOutsideRoot:
        return "text stands outside the root element: all of a file's entries are inside it";
    case CXmlFault::NoRoot:
        return "the file holds no element";
    // Other leaves the switch for the general sentence below, which passes detail on whole.
    // Without a default label, a compiler's switch warning can point to a kind that has no message
    // yet.
    case CXmlFault::Other:
        break;
    }
    return "the parser stops here: " + fault.detail;
}

ZT_END_NAMESPACE
