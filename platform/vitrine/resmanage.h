#ifndef VITRINE_RESMANAGE_H
#define VITRINE_RESMANAGE_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "platform/vitrine/specialvalues.h"
#include "platform/vitrine/vitrinedll.h"

#include <cstdint>
#include <string>

ZT_BEGIN_NAMESPACE

class CHMIImage;
struct CResManagePrivate;

/// The resources of one image packet: its pack reader, the images made from
/// it (by name and by number) and the special values handed out for
/// property texts. Owns and destroys every image in its registry and slot
/// table and every special value it parsed. A packet that is missing or
/// damaged still makes a manager, which answers every request with "not
/// found". The registry, the slots and the special values are locked, so
/// the loader's two threads may share a manager; the packet's reader is
/// not: one thread at a time reads entries (and decodes images).
class ZT_VITRINE_DLL CResManage
{
public:
    // Type ids of metaTypeForName: the image's, then the special values'.
#define ZT_VITRINE_RESOURCE_TYPE(kind, id, ...) kind = id,
    /// Type ids of metaTypeForName: Unknown -1, Image 1, then the special
    /// values' (Color 2, Rect 3, Font 4).
    enum ResourceType { Unknown = -1, Image = 1, ZT_VITRINE_SPECIAL_VALUES(ZT_VITRINE_RESOURCE_TYPE) };
#undef ZT_VITRINE_RESOURCE_TYPE
    /// The highest image slot number.
    enum { MaxImageSlot = 200 };

    /// Opens the pack file packetPath, whose backslashes separate folders
    /// on every platform, as in the loader's "res\\img.pak".
    explicit CResManage(const zt_char *packetPath);
    /// Destroys every image and special value it owns and closes the pack:
    /// no image of it may be used after.
    ~CResManage();
    CResManage(const CResManage &) = delete;
    CResManage &operator=(const CResManage &) = delete;

    /// 1 for "image", a special value's id for its type name ("color" 2,
    /// "rect" 3, "font" 4); -1 for NULL or any other name.
    static zt_int32 metaTypeForName(const zt_char *name);

    /// The value of a special type id for text: a CColor, CRect or
    /// CFontSpec (specialvalues.h) that this manager owns, or NULL for an
    /// unknown id, the image id, NULL text or a malformed text. The same id
    /// and text give the same value each time.
    void *parseSpecialStr(zt_int32 type, const zt_char *text);

    /// The image registered under name, or NULL; the manager's.
    CHMIImage *findImageRes(const CMultiByteString &name) const;
    /// Registers image under name; the manager owns it from here on. False,
    /// with image still the caller's, for a NULL image, a name taken, an
    /// image made over another manager or one already stored here (in the
    /// registry or a slot: it is destroyed once).
    bool registerImageRes(const CMultiByteString &name, CHMIImage *image);
    /// The image registered under name; when there is none, one made from
    /// name over this manager and registered first. Looked up and made
    /// under the lock, so two threads asking for one name get one image.
    CHMIImage *findOrMakeImageRes(const CMultiByteString &name);

    /// The image of slot number (0 to MaxImageSlot), NULL when the slot is
    /// empty or the number is out of range; the manager's.
    CHMIImage *imageAt(zt_int32 number) const;
    /// Stores image in an empty slot; the manager owns it from here on.
    /// False, with image still the caller's, for a number out of range, a
    /// slot taken, or an image refused as registerImageRes refuses it.
    bool setImageAt(zt_int32 number, CHMIImage *image);

    /// Reads the entry name of the packet into a new array, its byte count
    /// in *size; the array is the caller's until given back with
    /// releaseEntry. False, with *data untouched, for an entry the packet
    /// lacks or cannot give; over a missing or damaged packet every read
    /// fails. One thread at a time.
    bool readEntry(const std::string &name, char **data, zt_uint32 *size);
    /// Gives back an array readEntry handed out; false for NULL.
    bool releaseEntry(char *data);
    /// Whether the packet was opened.
    bool isOpen() const;

    /// The name of the entry an image number stands for: the first entry,
    /// in index order, whose file name without folders and extension is the
    /// number in decimal ("7.png", "icons\\7.bmp"); empty when none is.
    CMultiByteString entryForNumber(zt_int32 number) const;

private:
    CResManagePrivate *d;
};

ZT_END_NAMESPACE

#endif
