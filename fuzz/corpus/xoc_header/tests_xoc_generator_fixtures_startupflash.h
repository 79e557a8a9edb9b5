/*
 * Declares a thread class whose settings are write-only properties, so they can be set by name but
 * not read back that way.
 */
#ifndef STARTUPFLASH_H
#define STARTUPFLASH_H

#include <string>
#include <vector>

class CResManage;

class ZT_DLL_EXPORT CStartupFlash : public CThread
{
    ZT_OBJECT
    ZT_PROPERTY(string images WRITE addImage)
    ZT_PROPERTY(zt_uint16 switchtime WRITE setSwitchtime)
    ZT_PROPERTY(zt_uint16 sticktime WRITE setSticktime)
    ZT_PROPERTY(zt_uint16 screenWidth WRITE setscreenWidth)
    ZT_PROPERTY(zt_uint16 screenHeight WRITE setscreenHeight)
public:
    CStartupFlash();
    CStartupFlash(zt_uint32 switchtime, zt_uint32 sticktime, zt_uint32 width, zt_uint32 height);
    virtual ~CStartupFlash();

    void addImage(std::string image);
    /* Set by name, the value must first fit the property's zt_uint16, so 70000 is refused; a
       direct call takes the full zt_uint32. */
    void setSwitchtime(zt_uint32 time);
    void setSticktime(zt_uint32 time);
    void setscreenWidth(zt_uint32 width);
    void setscreenHeight(zt_uint32 height);
    void show(CResManage *res);
    int exec();

protected:
    virtual int run();

private:
    std::vector<std::string> images;
    zt_uint32 switchtime;
};

#endif
