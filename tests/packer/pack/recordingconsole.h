#ifndef ZT_TESTS_PACKER_PACK_RECORDINGCONSOLE_H
#define ZT_TESTS_PACKER_PACK_RECORDINGCONSOLE_H

#include "packer/pack/packconsole.h"

#include <functional>
#include <string>

namespace packtest {

// Keeps what the packer prints, each stream as one text. onOut, when set,
// sees every text as it goes to out, so a test can act at a given step.
class RecordingConsole : public ZT::IPackConsole {
public:
    void out(const std::string &text) override
    {
        outText += text;
        if (onOut)
            onOut(text);
    }
    void err(const std::string &text) override { errText += text; }

    std::string outText;
    std::string errText;
    std::function<void(const std::string &)> onOut;
};

} // namespace packtest

#endif
