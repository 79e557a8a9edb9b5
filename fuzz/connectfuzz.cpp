// The connection texts given to CObject::connect, two per input (split at
// the first line feed), between two probes. Properties:
//  - connect succeeds only for a signal text ("0...") and a channel or
//    signal text, and then each emission of the signal it names reaches the
//    member once, with the signal's arguments, and emitting any other
//    signal reaches nothing (the probe counts the calls of its own
//    channels);
//  - the same texts with blanks around their punctuation and with or
//    without a final '&' on each parameter connect alike;
//  - disconnect with the same texts removes the connection, after which
//    nothing is reached; a failed connect stores nothing;
//  - normalising a signature twice changes nothing more but '&'s.
#include "fuzz/fuzzprobe.h"
#include "fuzz/fuzzsupport.h"
#include "platform/basalt/metaclass.h"
#include "platform/basalt/object.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using zt_fuzz::check;

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Blanks around every punctuation mark, and a single '&' that ends a
// parameter dropped (the blanks around it left out of account, as the
// signature's reading leaves them out): the same signature for the
// rules, written otherwise.
std::string respaced(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            std::size_t next = i + 1;
            while (next < text.size() && blank(text[next]))
                ++next;
            std::size_t before = i;
            while (before > 0 && blank(text[before - 1]))
                --before;
            const bool endsParameter = next < text.size() && (text[next] == ',' || text[next] == ')');
            const bool single = before == 0 || text[before - 1] != '&';
            if (endsParameter && single)
                continue;
        }
        if (c == '(' || c == ')' || c == ',')
            out += std::string(" ") + c + "\t ";
        else
            out += c;
    }
    return out;
}

std::string withoutAmpersands(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// Emits each of sender's signals once; the receiver's calls afterwards.
int emitAll(FzProbe &sender, FzProbe &receiver, int which)
{
    receiver.calls = 0;
    switch (which) {
    case 0: sender.ping(); break;
    case 1: sender.pingValue(7); break;
    case 2: sender.pingText(9, ZT::CMultiByteString("nine")); break;
    default: break;
    }
    return receiver.calls;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::string input(reinterpret_cast<const char *>(data), size);
    input = input.substr(0, input.find('\0'));
    const std::size_t split = input.find('\n');
    const std::string signal = input.substr(0, split);
    const std::string member = split == std::string::npos ? std::string() : input.substr(split + 1);

    // Each pass drops one final '&' of a parameter, so "T&&" takes two:
    // apart from those, a second pass changes nothing.
    const std::string once = ZT::CMetaClass::normalizedSignature(signal.c_str());
    check(withoutAmpersands(ZT::CMetaClass::normalizedSignature(once.c_str())) == withoutAmpersands(once),
          "a normalised signature stays as it is");

    FzProbe sender;
    FzProbe receiver;
    const bool connected = ZT::CObject::connect(&sender, signal.c_str(), &receiver, member.c_str());
    if (connected)
        check(signal[0] == '0' && (member[0] == '0' || member[0] == '1'), "only a signal reaches a channel or signal");

    int reached = 0;
    for (int which = 0; which < 3; ++which) {
        const int calls = emitAll(sender, receiver, which);
        check(calls == 0 || calls == 1, "an emission reaches a member at most once");
        // A channel taking parameters gets the signal's leading arguments.
        const std::string taken = ZT::CMetaClass::normalizedSignature(member.c_str());
        if (calls == 1 && taken.find("onPing") == std::string::npos)
            check(receiver.lastValue == (which == 1 ? 7 : 9), "the member gets the signal's argument");
        if (calls == 1 && taken.find("onText") != std::string::npos)
            check(receiver.lastText == ZT::CMultiByteString("nine"), "the member gets the signal's text");
        receiver.lastValue = 0;
        reached += calls;
    }
    // A member that is itself a signal of the receiver reaches nothing the
    // probe counts; a channel is reached by exactly one signal.
    if (!connected)
        check(reached == 0, "a failed connect stores nothing");
    else if (once.compare(0, 5, "0ping") == 0 &&
             ZT::CMetaClass::normalizedSignature(member.c_str()).compare(0, 3, "1on") == 0)
        check(reached == 1, "a probe's channel connected is reached by its signal alone");

    FzProbe otherSender;
    FzProbe otherReceiver;
    const bool again =
        ZT::CObject::connect(&otherSender, respaced(signal).c_str(), &otherReceiver, respaced(member).c_str());
    check(again == connected, "blanks and a final '&' change nothing");

    if (connected) {
        check(ZT::CObject::disconnect(&sender, signal.c_str(), &receiver, member.c_str()),
              "disconnect removes what connect stored");
        for (int which = 0; which < 3; ++which)
            check(emitAll(sender, receiver, which) == 0, "nothing is reached once disconnected");
    }
    return 0;
}
