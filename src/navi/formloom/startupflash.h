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

/// Plays the startup animation: images of a packet drawn one after another
/// onto the screen, each held at least switchtime milliseconds. A thread
/// class, so that the quick loader can play it while it builds the forms;
/// the XML loader plays it on the loading thread. Its settings are
/// properties, set by name from a flash description.
///
/// Threads: settings are made before start(); while run() goes, only the
/// controlling thread's wait() touches the object, and the destructor
/// waits for the thread. Ownership: it keeps copies of its image names and
/// owns no resource manager. The flash an XML description names is made
/// and released through the class factory's "CStartupFlash" producer.
class ZT_FORMLOOM_DLL CStartupFlash : public CThread
{
    ZT_OBJECT
    ZT_PROPERTY(string images WRITE addImage)
    ZT_PROPERTY(zt_uint16 switchtime WRITE setSwitchtime)
    ZT_PROPERTY(zt_uint16 sticktime WRITE setSticktime)
    ZT_PROPERTY(zt_uint16 screenWidth WRITE setscreenWidth)
    ZT_PROPERTY(zt_uint16 screenHeight WRITE setscreenHeight)

public:
    /// A flash without images, all times and sizes 0.
    CStartupFlash();
    /// A flash without images with the times (ms) and the screen rectangle
    /// pushed after each frame.
    CStartupFlash(zt_uint32 switchtime, zt_uint32 sticktime, zt_uint32 screenWidth, zt_uint32 screenHeight);
    /// Waits for its thread, then frees the flash description it was given.
    virtual ~CStartupFlash();

    /// Appends an image, by its pack entry name (the property "images").
    void addImage(std::string image);
    /// The least time per frame, in ms.
    void setSwitchtime(zt_uint32 value);
    /// Stored only: nothing reads it.
    void setSticktime(zt_uint32 value);
    /// The width of the screen rectangle pushed after each frame.
    void setscreenWidth(zt_uint32 value);
    /// The height of the screen rectangle pushed after each frame.
    void setscreenHeight(zt_uint32 value);

    /// Plays every image in order from resources' packet (not owned), on
    /// the calling thread, which draws on the screen meanwhile. An image
    /// the packet lacks, or that does not decode, is skipped without a
    /// pause; a NULL manager plays nothing. No other thread reads that
    /// packet meanwhile.
    void show(CResManage *resources);

    /// What run() does, on the caller's thread: applies the compact flash
    /// description the quick loader gave, plays from its flash packet,
    /// frees the description. Gives 0.
    int exec();

    /// The image names in play order.
    const std::vector<std::string> &getImages() const { return images; }
    zt_uint32 getSwitchtime() const { return switchtime; }     ///< The least time per frame, ms.
    zt_uint32 getSticktime() const { return sticktime; }       ///< The stored stick time, ms.
    zt_uint32 getScreenWidth() const { return screenWidth; }   ///< The pushed rectangle's width.
    zt_uint32 getScreenHeight() const { return screenHeight; } ///< The pushed rectangle's height.

protected:
    /// Applies a compact flash description to this object through the
    /// loader; false without a loader. text stays the caller's.
    bool loadStartupFormsEx(const zt_char *text);
    /// exec() on the flash thread.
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
