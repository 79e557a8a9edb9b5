/*
 * Implements the probe widget and registers its producer with the class factory during static
 * initialization. The producer's create raises the made count, while the constructor and
 * destructor move the alive count, so a probe constructed directly is alive but not made. Notes
 * from all probes go to one shared list, and the channels store their calls and arguments in each
 * probe.
 */
#include "fuzz/fuzzprobe.h"

#include "platform/basalt/classproducer.h"

namespace {

int madeCount = 0;
int aliveCount = 0;

// Counts what it makes.
class CFzProbeProducer : public CClassProducer<FzProbe>
{
public:
    CFzProbeProducer() : CClassProducer<FzProbe>("FzProbe") {}
    CObject *create() override
    {
        ++madeCount;
        return CClassProducer<FzProbe>::create();
    }
};

CFzProbeProducer producer;
const bool registered = CClassFactory::registerClassProducer(&producer);

} // namespace

FzProbe::FzProbe() : calls(0), lastValue(0), m_level(0)
{
    (void)registered;
    ++aliveCount;
}

FzProbe::~FzProbe()
{
    --aliveCount;
}

string FzProbe::note() const
{
    return m_note;
}

void FzProbe::setNote(const string &text)
{
    m_note = text;
    notes().push_back(text);
}

int FzProbe::level() const
{
    return m_level;
}

void FzProbe::setLevel(int value)
{
    m_level = value;
}

void FzProbe::setTint(CColor *)
{
}

int FzProbe::made()
{
    return madeCount;
}

int FzProbe::alive()
{
    return aliveCount;
}

std::vector<std::string> &FzProbe::notes()
{
    static std::vector<std::string> kept;
    return kept;
}

// The alive count is left alone, because probes still living will lower it in their destructors.
void FzProbe::reset()
{
    madeCount = 0;
    notes().clear();
}

void FzProbe::onPing()
{
    ++calls;
}

void FzProbe::onValue(int value)
{
    ++calls;
    lastValue = value;
}

void FzProbe::onText(int value, const CMultiByteString &text)
{
    ++calls;
    lastValue = value;
    lastText = text;
}
