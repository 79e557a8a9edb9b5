#include "tools/hmiconvert/convertrun.h"

#include "src/navi/formloom/formloom.h"
#include "tools/hmiconvert/compactwriter.h"
#include "tools/hmiconvert/descriptionrecorder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// The configuration's name without folders and extension, "main" when it
// makes no good file name.
std::string configurationBase(const std::string &path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0)
        name = name.substr(0, dot);
    return name.empty() || name == "." || name == ".." ? "main" : name;
}

bool writeWhole(const std::string &path, const std::string &bytes)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == NULL)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// One output file on its way into the folder: written first under a name of
// its own beside the target, and the target's earlier file kept aside
// until every file is in place.
struct CPendingFile {
    std::string target;
    std::string written; // target + kWrittenSuffix
    std::string kept;    // target + kKeptSuffix
    bool hadEarlier = false;
    bool inPlace = false;
};

const char kWrittenSuffix[] = ".hmiconvert-new";
const char kKeptSuffix[] = ".hmiconvert-old";

// Puts everything back as it was before the files were put in place.
void restore(std::vector<CPendingFile> &pending)
{
    std::error_code error;
    for (std::vector<CPendingFile>::reverse_iterator file = pending.rbegin(); file != pending.rend(); ++file) {
        if (file->inPlace)
            std::filesystem::remove(file->target, error);
        if (file->hadEarlier && !std::filesystem::exists(file->target, error))
            std::filesystem::rename(file->kept, file->target, error);
        std::filesystem::remove(file->written, error);
    }
}

// Writes the files into folder so that the folder ends either with all of
// them or as it was: an earlier conversion there is never left in part.
bool replaceFiles(const std::string &folder, const std::vector<CCompactFile> &files, std::vector<std::string> *problems,
                  std::vector<std::string> *done)
{
    std::error_code error;
    std::vector<CPendingFile> pending;
    for (const CCompactFile &file : files) {
        CPendingFile entry;
        entry.target = (std::filesystem::path(folder) / file.name).string();
        entry.written = entry.target + kWrittenSuffix;
        entry.kept = entry.target + kKeptSuffix;
        // What is not a file of an earlier conversion is not replaced.
        const std::filesystem::file_status status = std::filesystem::symlink_status(entry.target, error);
        entry.hadEarlier = std::filesystem::exists(status);
        if (entry.hadEarlier && !std::filesystem::is_regular_file(status)) {
            problems->push_back("cannot write " + entry.target + ": it is no file");
            return false;
        }
        pending.push_back(entry);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!writeWhole(pending[i].written, files[i].text)) {
            problems->push_back("cannot write " + pending[i].target);
            restore(pending);
            return false;
        }
    }
    for (CPendingFile &file : pending) {
        // A name left by a run that was cut short.
        if (file.hadEarlier)
            std::filesystem::remove(file.kept, error);
        if (file.hadEarlier) {
            std::filesystem::rename(file.target, file.kept, error);
            if (error) {
                problems->push_back("cannot write " + file.target);
                restore(pending);
                return false;
            }
        }
        std::filesystem::rename(file.written, file.target, error);
        if (error) {
            problems->push_back("cannot write " + file.target);
            restore(pending);
            return false;
        }
        file.inPlace = true;
    }
    for (const CPendingFile &file : pending) {
        if (file.hadEarlier)
            std::filesystem::remove(file.kept, error);
        done->push_back(file.target);
    }
    return true;
}

} // namespace

bool convertDescription(const std::string &configuration, const std::string &folder, zt_int32 reserve,
                        std::vector<std::string> *problems, std::vector<std::string> *written,
                        std::vector<CFinding> *unreadable, bool strict)
{
    CDescriptionRecorder recorder;
    Formloom loader(configuration.c_str());
    recorder.attach(&loader);
    loader.load();
    *problems = recorder.description().problems;
    if (!problems->empty())
        return false;
    // The loader stays until the images have their numbers from its packet.
    const CCompactDescription compact =
        writeCompactDescription(recorder.description(), configurationBase(configuration), reserve, recorder);
    if (unreadable != NULL)
        *unreadable = compact.unreadable;
    if (!compact.problems.empty()) {
        *problems = compact.problems;
        return false;
    }
    if (strict && !compact.unreadable.empty())
        return false;

    std::error_code error;
    const bool madeFolder = !std::filesystem::exists(folder, error);
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        problems->push_back("cannot make the folder " + folder);
        return false;
    }
    std::vector<std::string> done;
    if (!replaceFiles(folder, compact.files, problems, &done)) {
        // A folder made for this run goes with it.
        if (madeFolder)
            std::filesystem::remove(folder, error);
        return false;
    }
    if (written != NULL)
        *written = done;
    return true;
}

ZT_END_NAMESPACE
