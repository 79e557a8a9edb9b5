/*
 * Applies an optional text description to the flash object and then draws its images one after
 * another. On the flash thread run() hands over to exec(), which first lets loadStartupFormsEx()
 * pass each property it finds to the loader, with this object as the target, and only then calls
 * show() with the loader's flash packet. That order matters because the image names and the frame
 * time may come from the description. A caller with its own resource manager can fill in the
 * settings and call show() directly, without a loader or a description.
 */
#include "src/navi/formloom/startupflash.h"

#include "platform/basalt/classproducer.h"
#include "platform/basalt/image.h"
#include "platform/basalt/screen.h"
#include "platform/basalt/time.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/compacttext.h"
#include "src/navi/formloom/formloom.h"

#include <cstdlib>
#include <cstring>

ZT_BEGIN_NAMESPACE

namespace {

// Makes the startup flash for descriptions that name "CStartupFlash".
ZT_REGISTER_CLASS_PRODUCER(CStartupFlash);

} // namespace

CStartupFlash::CStartupFlash()
    : CThread(NULL, NULL), formsText(NULL), loader(NULL), screenWidth(0), screenHeight(0), switchtime(0),
      sticktime(0)
{
    (void)ZT_CLASS_PRODUCER_REGISTERED(CStartupFlash);
}

// The loader stays NULL here, so exec() plays nothing until one is set; show() needs only a
// resource manager.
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
    // exec() leaves this NULL, so there is something to free only when a description was set and
    // exec() did not run after that.
    std::free(formsText);
}

void CStartupFlash::addImage(std::string image)
{
    // Names are not checked or compared: a name added twice is played twice.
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
    for (const std::string &name : images) {
        CTime started;
        started.start();
        char *data = NULL;
        std::uint32_t size = 0;
        if (!resources->readEntry(name, &data, &size))
            continue;
        CImage *image = new CImage(data, size);
        // Once the read has succeeded, both ways out of this pass must release the entry and
        // delete the image.
        if (image->isNull()) {
            resources->releaseEntry(data);
            delete image;
            continue;
        }
        zt_blitSurface(zt_getScreen(), image->getSurface(), 0, 0, 0, 0, static_cast<zt_uint16>(image->width()),
                       static_cast<zt_uint16>(image->height()));
        // The rectangle comes from the settings, not from the size of the image just drawn.
        zt_updateScreen(0, 0, screenWidth, screenHeight);
        // The clock started before the read, so loading and drawing count towards the frame time:
        // with switchtime 500 and 120 ms spent, the sleep is 380 ms. The comparison below also
        // keeps the unsigned subtraction from wrapping when a frame took longer.
        const zt_uint32 spent = started.elapsed();
        if (spent < switchtime)
            CThread::sleep(switchtime - spent);
        resources->releaseEntry(data);
        delete image;
    }
}

int CStartupFlash::exec()
{
    loadStartupFormsEx(formsText);
    show(loader != NULL ? loader->flashResources() : NULL);
    std::free(formsText);
    // Cleared so that the destructor does not free it again. A second exec() then parses nothing
    // and replays the images already listed.
    formsText = NULL;
    return 0;
}

int CStartupFlash::run()
{
    return exec();
}

// Reads just the first widget entry of the text. A NULL text or one without an entry still counts
// as success.
bool CStartupFlash::loadStartupFormsEx(const zt_char *text)
{
    namespace CC = CompactCapacity;
    if (loader == NULL)
        return false;
    if (text == NULL)
        return true;
    CCompactText flashText(text, std::strlen(text));
    flashText.observe(loader->getObserver(), loader->getFlashPath().getString());
    const std::size_t entry = flashText.find(0, "<w ");
    if (entry >= flashText.size())
        return true;
    // The entry's three fields (id, class, parent) are read past, not used:
    // its properties always go to this object.
    CCompactField<CC::kObjectId> id;
    CCompactField<CC::kClassName> className;
    CCompactField<CC::kParentId> parentId;
    std::size_t pos = flashText.readQuoted(entry + 3, id, "widget id");
    pos = flashText.readQuoted(pos, className, "class name");
    pos = flashText.readQuoted(pos, parentId, "parent id");
    loader->noteFlashEntryEx(entry, id.text, className.text, parentId.text, this);
    const std::size_t end = flashText.find(pos, "</w>");
    while (pos < end) {
        if (!flashText.startsWith(pos, "<p ")) {
            // Whatever stands between properties, closing tags included, is stepped over one
            // character at a time.
            ++pos;
            continue;
        }
        // Keeps the offset where the property starts, since pos moves on before the loader is
        // given it.
        const std::size_t property = pos;
        CCompactField<CC::kPropertyName> name;
        CCompactField<CC::kPropertyType> type;
        CCompactField<CC::kPropertyValue> value;
        pos = flashText.readQuoted(pos + 3, name, "property name");
        pos = flashText.readQuoted(pos, type, "property type");
        pos = flashText.find(pos, ">");
        // The value is the text between the closing bracket of the tag and the next opening one,
        // so >500< gives 500. Without a closing bracket pos is not moved any further.
        pos = flashText.readUntil(pos < flashText.size() ? pos + 1 : pos, "<", value, "property value");
        // Applied when both the name and the type are there.
        loader->applyFlashPropertyEx(name.text, type.text, value.text, this, property);
    }
    return true;
}

ZT_END_NAMESPACE
