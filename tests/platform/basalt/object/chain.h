#ifndef TESTS_BASALT_OBJECT_CHAIN_H
#define TESTS_BASALT_OBJECT_CHAIN_H

// Three levels below CObject, each with properties and functions. CBase has
// only WRITE accessors, like the loader's startup flash.

#include "platform/basalt/multibytestring.h"
#include "platform/basalt/object.h"

#include <string>
#include <vector>

// Base classes and parameter types are written unqualified: xocwin splits
// tokens at ':', so "CObject" would not name the base.
ZT_USE_NAMESPACE

namespace demo {

class CBase : public CObject
{
    ZT_OBJECT
    ZT_PROPERTY(zt_uint16 speed WRITE setSpeed)
    ZT_PROPERTY(string name WRITE setName)

public:
    zt_uint16 speedValue = 0;
    std::string nameValue;
    // Counts each call of setSpeed, also one that sets the value already held, so a repeated write
    // can be told from a single one.
    int speedWrites = 0;
    std::vector<std::string> calls;

    void setSpeed(zt_uint16 speed)
    {
        speedValue = speed;
        ++speedWrites;
    }
    void setName(std::string name) { nameValue = name; }

signals:
    void baseSignal(int value);

public channels:
    void baseChannel(int value);
};

class CMiddle : public CBase
{
    ZT_OBJECT
    ZT_PROPERTY(int level READ level WRITE setLevel)
    ZT_PROPERTY(double ratio READ ratio)

public:
    int levelValue = 0;
    int levelWrites = 0;

    int level() const { return levelValue; }
    void setLevel(int level)
    {
        levelValue = level;
        ++levelWrites;
    }
    // A constant without a field or a WRITE accessor, so reading it gives 0.5 whatever else was
    // set.
    double ratio() const { return 0.5; }

signals:
    void middleSignal(const CMultiByteString &text);

public channels:
    void middleChannel(const CMultiByteString &text);
};

// The last level mixes the forms of a property: enabled names WRITE before READ, the next three
// READ first, and leafSpeed has READ alone.
class CLeaf : public CMiddle
{
    ZT_OBJECT
    ZT_PROPERTY(bool enabled WRITE setEnabled READ isEnabled)
    ZT_PROPERTY(CMultiByteString caption READ caption WRITE setCaption)
    ZT_PROPERTY(zt_int8 tiny READ tiny WRITE setTiny)
    ZT_PROPERTY(CObject* buddy READ buddy WRITE setBuddy)
    ZT_PROPERTY(zt_uint16 leafSpeed READ leafSpeed)

public:
    bool enabledValue = false;
    CMultiByteString captionValue;
    zt_int8 tinyValue = 0;
    // Only the pointer is kept and nothing here deletes it, so the caller must keep the object
    // alive while it is in use.
    CObject *buddyValue = nullptr;

    bool isEnabled() const { return enabledValue; }
    void setEnabled(bool enabled) { enabledValue = enabled; }
    CMultiByteString caption() const { return captionValue; }
    void setCaption(CMultiByteString caption) { captionValue = caption; }
    zt_int8 tiny() const { return tinyValue; }
    void setTiny(zt_int8 tiny) { tinyValue = tiny; }
    CObject *buddy() const { return buddyValue; }
    void setBuddy(CObject *buddy) { buddyValue = buddy; }
    // Returns the field of CBase. After setSpeed(7) this gives 7, which makes the write-only speed
    // readable as a property.
    zt_uint16 leafSpeed() const { return speedValue; }

signals:
    void leafSignal();
    void leafPair(int a, int b);

public channels:
    void leafChannel();
    void leafPairChannel(int a, int b);
};

// Shaped like the loader's startup flash: no functions, five WRITE-only
// properties. Named apart from the real one, which lives in the loader, but
// with a name of the same length, so its tables have the same offsets.
class CSplashScreen : public CObject
{
    ZT_OBJECT
    ZT_PROPERTY(string images WRITE addImage)
    ZT_PROPERTY(zt_uint16 switchtime WRITE setSwitchtime)
    ZT_PROPERTY(zt_uint16 sticktime WRITE setSticktime)
    ZT_PROPERTY(zt_uint16 screenWidth WRITE setscreenWidth)
    ZT_PROPERTY(zt_uint16 screenHeight WRITE setscreenHeight)

public:
    std::vector<std::string> images;
    // These four properties are declared as zt_uint16, but setters and fields are wider. A direct
    // call can therefore store 70000, which the property type cannot hold.
    zt_uint32 switchtime = 0;
    zt_uint32 sticktime = 0;
    zt_uint32 screenWidth = 0;
    zt_uint32 screenHeight = 0;

    // Appends instead of replacing, so writing the property twice keeps both images in order.
    void addImage(std::string image) { images.push_back(image); }
    void setSwitchtime(unsigned int value) { switchtime = value; }
    void setSticktime(unsigned int value) { sticktime = value; }
    void setscreenWidth(unsigned int value) { screenWidth = value; }
    void setscreenHeight(unsigned int value) { screenHeight = value; }
};

// Channel bodies stand outside the classes: xocwin ends a declaration at its
// first ';' and a section at the first '}'.
inline void CBase::baseChannel(int value)
{
    // baseChannel(5) adds "baseChannel 5".
    calls.push_back("baseChannel " + std::to_string(value));
}

inline void CMiddle::middleChannel(const CMultiByteString &text)
{
    calls.push_back(std::string("middleChannel ") + text.getString());
}

inline void CLeaf::leafChannel()
{
    calls.push_back("leafChannel");
}

inline void CLeaf::leafPairChannel(int a, int b)
{
    // leafPairChannel(1, 2) adds "leafPairChannel 1 2", so swapped arguments would show.
    calls.push_back("leafPairChannel " + std::to_string(a) + " " + std::to_string(b));
}

} // namespace demo

#endif
