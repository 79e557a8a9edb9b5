#ifndef FORMLOOM_STARTUPFLASH_H
#define FORMLOOM_STARTUPFLASH_H

#include "platform/basalt/object.h"
#include "platform/basalt/thread.h"
#include "src/navi/formloom/formloomdll.h"

#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CResManage;
class Formloom;

// Plays the startup animation: images of a packet drawn one after another
// onto the screen, each held at least switchtime milliseconds. A thread
// class, so that the quick loader can play it while it builds the forms;
// the XML loader plays it on the loading thread. Its settings are
// properties, set by name from a flash description.
class ZT_FORMLOOM_DLL CStartupFlash : public CThread
{
    ZT_OBJECT
    ZT_PROPERTY(string images WRITE addImage)
    ZT_PROPERTY(zt_uint16 switchtime WRITE setSwitchtime)
    ZT_PROPERTY(zt_uint16 sticktime WRITE setSticktime)
    ZT_PROPERTY(zt_uint16 screenWidth WRITE setscreenWidth)
    ZT_PROPERTY(zt_uint16 screenHeight WRITE setscreenHeight)

public:
    CStartupFlash();
    CStartupFlash(zt_uint32 switchtime, zt_uint32 sticktime, zt_uint32 screenWidth, zt_uint32 screenHeight);
    virtual ~CStartupFlash();

    void addImage(std::string image);
    void setSwitchtime(zt_uint32 value);
    void setSticktime(zt_uint32 value);
    void setscreenWidth(zt_uint32 value);
    void setscreenHeight(zt_uint32 value);

    // Plays every image in order from resources' packet. An image the
    // packet lacks, or that does not decode, is skipped without a pause;
    // a NULL manager plays nothing.
    void show(CResManage *resources);

    // What run() does, on the caller's thread.
    int exec();

    const std::vector<std::string> &getImages() const { return images; }
    zt_uint32 getSwitchtime() const { return switchtime; }
    zt_uint32 getSticktime() const { return sticktime; }
    zt_uint32 getScreenWidth() const { return screenWidth; }
    zt_uint32 getScreenHeight() const { return screenHeight; }

protected:
    // Applies a compact flash description to this object through the
    // loader; false without a loader.
    bool loadStartupFormsEx(const zt_char *text);
    virtual int run();

private:
    friend class Formloom;

    // Set by the quick loader before it starts the thread: the compact
    // flash description (owned from then on, freed by run or exec) and
    // the loader whose resource managers and property path are used.
    zt_char *formsText;
    Formloom *loader;
    std::vector<std::string> images;
    zt_uint32 screenWidth;
    zt_uint32 screenHeight;
    zt_uint32 switchtime;
    zt_uint32 sticktime;
};

ZT_END_NAMESPACE

#endif
