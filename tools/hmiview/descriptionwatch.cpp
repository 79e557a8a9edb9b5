#include "tools/hmiview/descriptionwatch.h"

#include "platform/basalt/screen.h"
#include "platform/basalt/sdl.h"
#include "platform/vitrine/widget.h"
#include "platform/win32/posixpath.h"
#include "src/navi/formloom/descriptionfiles.h"
#include "src/navi/formloom/formloom.h"
#include "src/navi/formloom/objectmanager.h"
#include "tools/hmicheck/descriptionchecker.h"
#include "tools/hmicheck/findingwriter.h"

#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// Description files are compared whole, byte for byte by a digest: a save
// within the clock's resolution must not go unseen. Packets, which may be
// large, by size and time.
const std::uintmax_t kLargestDigested = 4 * 1024 * 1024;

std::string systemPath(const std::string &path)
{
#if defined(_WIN32)
    return path;
#else
    return toPosixPath(path.c_str());
#endif
}

// The digest of the file's first size bytes: no further than its size
// when it was looked at, read from the disk as the loader reads it, a
// regular file only and never waiting on a FIFO.
std::uint64_t digestOf(const std::string &loaderPath, std::uintmax_t size)
{
    std::vector<zt_char> bytes;
    std::size_t length = 0;
    if (!CDescriptionFiles::disk().readText(loaderPath.c_str(), bytes, static_cast<std::size_t>(size), false, &length,
                                            NULL, NULL))
        return 0;
    std::uint64_t digest = 1469598103934665603ull;
    for (std::size_t i = 0; i < length; ++i)
        digest = (digest ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return digest;
}

std::string plural(int count, const char *word)
{
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

} // namespace

CDescriptionWatch::CDescriptionWatch(const Options &options, Report report)
    : m_options(options), m_report(report), m_shown(NULL), m_loads(0)
{}

CDescriptionWatch::~CDescriptionWatch()
{
    // The checker hears the loader: the loader goes first.
    m_loader.reset();
}

CDescriptionWatch::Stamp CDescriptionWatch::stampOf(const std::string &loaderPath)
{
    Stamp stamp;
    stamp.path = loaderPath;
    const std::string path = systemPath(loaderPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return stamp;
    stamp.exists = true;
    stamp.size = std::filesystem::file_size(path, error);
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    stamp.modified = static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count());
    if (stamp.size <= kLargestDigested)
        stamp.digest = digestOf(loaderPath, stamp.size);
    return stamp;
}

std::string CDescriptionWatch::shownName() const
{
    return m_checker != NULL && m_shown != NULL ? m_checker->nameOf(m_shown) : std::string();
}

std::vector<std::string> CDescriptionWatch::filesRead() const
{
    std::vector<std::string> paths;
    for (const Stamp &stamp : m_stamps)
        paths.push_back(stamp.path);
    return paths;
}

bool CDescriptionWatch::load()
{
    return loadOnce(true, m_options.form);
}

bool CDescriptionWatch::loadOnce(bool playFlash, const std::string &formName)
{
    // The new load is made beside the old one, which goes only then: its
    // forms leave the screen when they are destroyed.
    std::unique_ptr<Formloom> loader(new Formloom(m_options.configuration.c_str()));
    std::unique_ptr<CDescriptionChecker> checker(new CDescriptionChecker(playFlash));
    checker->attach(loader.get());
    const bool loaded = m_options.compact ? loader->loadEx() : loader->load();
    checker->finish();
    loader->setObserver(NULL);

    m_shown = NULL;
    m_loader = std::move(loader);
    m_checker = std::move(checker);
    m_findings = m_checker->findings();
    ++m_loads;

    m_stamps.clear();
    for (const std::string &path : m_checker->filesRead())
        m_stamps.push_back(stampOf(path));

    int errors = 0;
    for (const CFinding &finding : m_findings)
        errors += finding.severity() == Error ? 1 : 0;
    const int warnings = static_cast<int>(m_findings.size()) - errors;
    m_report("hmiview: " + m_options.configuration + (loaded ? " loaded: " : " did not load in full: ") +
             plural(errors, "error") + ", " + plural(warnings, "warning"));
    for (const CFinding &finding : m_findings) {
        std::string line = findingText(finding);
        line.erase(line.size() - 1);
        m_report(line);
    }
    show(formName);
    return loaded;
}

void CDescriptionWatch::show(const std::string &formName)
{
    CObject *object = NULL;
    if (!formName.empty()) {
        CObjectManager *objects = m_loader->objectManager();
        object = m_options.compact ? objects->findObjectAt(formName.c_str()) : objects->findObject(formName.c_str());
    }
    CWidget *form = CWidget::fromObject(object);
    if (form == NULL) {
        if (!formName.empty())
            m_report("hmiview: no widget " + formName + " now: showing the active form");
        form = m_loader->getActiveForm();
    }
    // What the old description drew must not show through.
    if (SDL_Surface *screen = zt_getScreen())
        SDL_FillRect(screen, NULL, 0);
    if (form != NULL)
        form->show();
    else
        m_report("hmiview: the description has no active form");
    m_shown = form;
}

bool CDescriptionWatch::pollOnce()
{
    std::string changed;
    for (const Stamp &old : m_stamps) {
        const Stamp now = stampOf(old.path);
        if (now.exists != old.exists || now.size != old.size || now.modified != old.modified ||
            now.digest != old.digest) {
            changed = old.path;
            break;
        }
    }
    if (changed.empty())
        return false;
    // The form on top now, which may be another than the one shown first.
    const std::vector<CWidget *> shown = CWidget::shownForms();
    std::string formName = !shown.empty() ? m_checker->nameOf(shown.back()) : std::string();
    if (formName.empty())
        formName = shownName();
    // None shown (a load that failed): the form asked for, if any.
    if (formName.empty())
        formName = m_options.form;
    m_report("hmiview: " + CSourceFiles::displayPath(changed) + " changed: loading again");
    loadOnce(false, formName);
    return true;
}

ZT_END_NAMESPACE
