#ifndef FORMLOOM_DESCRIPTIONFILES_H
#define FORMLOOM_DESCRIPTIONFILES_H

#include "platform/basalt/global.h"
#include "platform/basalt/multibytestring.h"
#include "src/navi/formloom/descriptionrecords.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CHMIConfigFile;

// Where the loader's readers, and the tools that show what they read, take
// the description files from. Paths are the loader's, as it built them
// (backslashes between folders on every system).
class IDescriptionFiles
{
public:
    virtual ~IDescriptionFiles() {}

    // The XML file at path, parsed. A file on disk is read as CXmlFile
    // reads one: a regular file only, never waiting on a FIFO, up to the
    // size it had when opened.
    virtual CHMIConfigFile readXml(const CMultiByteString &path) const = 0;

    // At most limit bytes of the text at path into buffer, then a
    // terminator, as readCompactFile reads a file (lastByteIsTerminator,
    // cut and status as there; cut and status may be NULL). False when
    // nothing can be read.
    virtual bool readText(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                          bool lastByteIsTerminator, std::size_t *length, bool *cut,
                          CFileRecord::Status *status) const = 0;
};

// The disk, with texts a caller holds in memory (an editor's unsaved
// buffer, a page in a browser) standing in for the files at their paths.
// A text is read with the same limits as a file: a compact form text
// past 110 000 bytes is cut where a file would be. Read from the thread
// that loads; texts change only between loads.
class CDescriptionFiles : public IDescriptionFiles
{
public:
    // The disk alone, shared; the loader's default.
    static const CDescriptionFiles &disk();

    // From here on text stands for the file at path, whether the disk has
    // one there or not. A path names the file it names for the loader: a
    // backslash separates folders on every system, and a relative path is
    // taken from the current directory at the time of each call.
    void setText(const CMultiByteString &path, const std::string &text);
    // The disk answers for path again.
    void removeText(const CMultiByteString &path);

    CHMIConfigFile readXml(const CMultiByteString &path) const override;
    bool readText(const CMultiByteString &path, std::vector<zt_char> &buffer, std::size_t limit,
                  bool lastByteIsTerminator, std::size_t *length, bool *cut,
                  CFileRecord::Status *status) const override;

private:
    // The text held for path; NULL when the disk answers.
    const std::string *textFor(const CMultiByteString &path) const;

    // By the file each path names.
    std::map<std::string, std::string> m_texts;
};

ZT_END_NAMESPACE

#endif
