#include "src/navi/formloom/startupflash.h"

#include "packer/pack/packerload.h"
#include "platform/basalt/classfactory.h"
#include "platform/basalt/classobjectproducer.h"
#include "platform/basalt/image.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/time.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/formloom.h"

#include <cstdlib>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace {

// Makes the startup flash for descriptions that name "CStartupFlash".
class CCStartupFlashProducer : public IClassObjectProducer
{
public:
    CObject *create() override { return new CStartupFlash; }
    void release(CObject **object) override
    {
        if (object != NULL && *object != NULL) {
            delete *object;
            *object = NULL;
        }
    }
    void getClassName(CMultiByteString &name) override { name = "CStartupFlash"; }
};

// Registered when the library is loaded, and never removed.
CCStartupFlashProducer startupFlashProducer;
const bool startupFlashRegistered = CClassFactory::registerClassProducer(&startupFlashProducer);

// Where a compact tag of the flash text begins: "<" followed by the tag
// letter and a blank.
const zt_char *findTag(const zt_char *from, const zt_char *end, char tag)
{
    for (const zt_char *p = from; p + 2 < end; ++p) {
        if (p[0] == '<' && p[1] == tag && p[2] == ' ')
            return p;
    }
    return NULL;
}

// The next quoted field at or after from: its text, and the position after
// its closing quote. False when no complete field is left before end.
bool readQuoted(const zt_char *&from, const zt_char *end, std::string &field)
{
    const zt_char *open = static_cast<const zt_char *>(std::memchr(from, '"', end - from));
    if (open == NULL)
        return false;
    const zt_char *close = static_cast<const zt_char *>(std::memchr(open + 1, '"', end - open - 1));
    if (close == NULL)
        return false;
    field.assign(open + 1, close);
    from = close + 1;
    return true;
}

} // namespace

CStartupFlash::CStartupFlash()
    : CThread(NULL, NULL), formsText(NULL), loader(NULL), screenWidth(0), screenHeight(0), switchtime(0),
      sticktime(0)
{
    (void)startupFlashRegistered;
}

CStartupFlash::CStartupFlash(zt_uint32 switchtimeValue, zt_uint32 sticktimeValue, zt_uint32 width,
                             zt_uint32 height)
    : CThread(NULL, NULL), formsText(NULL), loader(NULL), screenWidth(width), screenHeight(height),
      switchtime(switchtimeValue), sticktime(sticktimeValue)
{
}

CStartupFlash::~CStartupFlash()
{
    // The thread must not outlive the fields it reads.
    wait();
    std::free(formsText);
}

void CStartupFlash::addImage(std::string image)
{
    images.push_back(image);
}

void CStartupFlash::setSwitchtime(zt_uint32 value)
{
    switchtime = value;
}

void CStartupFlash::setSticktime(zt_uint32 value)
{
    sticktime = value;
}

void CStartupFlash::setscreenWidth(zt_uint32 value)
{
    screenWidth = value;
}

void CStartupFlash::setscreenHeight(zt_uint32 value)
{
    screenHeight = value;
}

void CStartupFlash::show(CResManage *resources)
{
    if (resources == NULL)
        return;
    CZTPackerLoad *packer = resources->packer();
    for (const std::string &name : images) {
        CTime started;
        started.start();
        char *data = NULL;
        std::uint32_t size = 0;
        if (packer == NULL || !packer->read(name, &data, &size))
            continue;
        CImage *image = new CImage(data, size);
        if (image->isNull()) {
            packer->release(data);
            delete image;
            continue;
        }
        zt_blitSurface(zt_getScreen(), image->getSurface(), 0, 0, 0, 0, static_cast<zt_uint16>(image->width()),
                       static_cast<zt_uint16>(image->height()));
        zt_updateScreen(0, 0, screenWidth, screenHeight);
        const zt_uint32 spent = started.elapsed();
        if (spent < switchtime)
            CThread::sleep(switchtime - spent);
        packer->release(data);
        delete image;
    }
}

int CStartupFlash::exec()
{
    loadStartupFormsEx(formsText);
    show(loader != NULL ? loader->flashResources() : NULL);
    std::free(formsText);
    formsText = NULL;
    return 0;
}

int CStartupFlash::run()
{
    return exec();
}

bool CStartupFlash::loadStartupFormsEx(const zt_char *text)
{
    if (loader == NULL)
        return false;
    if (text == NULL)
        return true;
    const zt_char *end = text + std::strlen(text);
    const zt_char *entry = findTag(text, end, 'w');
    if (entry == NULL)
        return true;
    // The entry's three fields (id, class, parent) are read past, not used:
    // its properties always go to this object.
    const zt_char *p = entry + 3;
    std::string field;
    for (int i = 0; i < 3; ++i) {
        if (!readQuoted(p, end, field))
            return true;
    }
    const zt_char *entryEnd = std::strstr(p, "</w>");
    if (entryEnd == NULL)
        entryEnd = end;
    for (const zt_char *property = findTag(p, entryEnd, 'p'); property != NULL;
         property = findTag(p, entryEnd, 'p')) {
        p = property + 3;
        std::string name;
        std::string type;
        if (!readQuoted(p, entryEnd, name) || !readQuoted(p, entryEnd, type))
            break;
        const zt_char *valueStart = static_cast<const zt_char *>(std::memchr(p, '>', entryEnd - p));
        if (valueStart == NULL)
            break;
        ++valueStart;
        const zt_char *valueEnd = static_cast<const zt_char *>(std::memchr(valueStart, '<', entryEnd - valueStart));
        if (valueEnd == NULL)
            valueEnd = entryEnd;
        const std::string value(valueStart, valueEnd);
        if (!name.empty() && !type.empty())
            loader->applyPropertyEx(name.c_str(), type.c_str(), value.c_str(), this);
        p = valueEnd;
    }
    return true;
}

ZT_END_NAMESPACE
