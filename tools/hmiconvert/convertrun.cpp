#include "tools/hmiconvert/convertrun.h"

#include "src/navi/formloom/formloom.h"
#include "tools/hmiconvert/compactwriter.h"
#include "tools/hmiconvert/descriptionrecorder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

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

} // namespace

bool convertDescription(const std::string &configuration, const std::string &folder, zt_int32 reserve,
                        std::vector<std::string> *problems, std::vector<std::string> *written)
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
    if (!compact.problems.empty()) {
        *problems = compact.problems;
        return false;
    }

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder)) {
        problems->push_back("cannot make the folder " + folder);
        return false;
    }
    std::vector<std::string> done;
    for (const CCompactFile &file : compact.files) {
        const std::string path = (std::filesystem::path(folder) / file.name).string();
        if (!writeWhole(path, file.text)) {
            problems->push_back("cannot write " + path);
            // No partial output: what was written goes again.
            for (const std::string &old : done)
                std::filesystem::remove(old, error);
            std::filesystem::remove(path, error);
            return false;
        }
        done.push_back(path);
    }
    if (written != NULL)
        *written = done;
    return true;
}

ZT_END_NAMESPACE
