#ifndef HMIVIEW_DESCRIPTIONWATCH_H
#define HMIVIEW_DESCRIPTIONWATCH_H

#include "platform/basalt/global.h"
#include "tools/hmicheck/finding.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CDescriptionChecker;
class CWidget;
class Formloom;

// hmiview's watch mode: loads a description with the checker listening,
// shows a form, and loads it again whenever a file that load read (the
// configuration, flash and form files, the packets) changes, showing the
// same form and telling the new findings. The loop that waits is the
// program's; pollOnce() is one turn of it.
class CDescriptionWatch
{
public:
    struct Options {
        std::string configuration;
        bool compact = false;
        // The form to show by name (XML) or id (compact); "" for the
        // active form.
        std::string form;
    };
    // Where the watch tells what it does: one line at a time, no line break.
    using Report = std::function<void(const std::string &line)>;

    CDescriptionWatch(const Options &options, Report report);
    ~CDescriptionWatch();
    CDescriptionWatch(const CDescriptionWatch &) = delete;
    CDescriptionWatch &operator=(const CDescriptionWatch &) = delete;

    // The first load: the flash plays, the form is shown, the findings
    // told. False when the description did not load in full.
    bool load();
    // Looks at every file the last load read; when one changed, appeared
    // or went, loads the description again (the flash is read, not
    // played), shows the form that was on top under the same name (or the
    // active form when it is gone) and tells the findings. True when it
    // loaded again.
    bool pollOnce();

    // The form shown, NULL for none.
    CWidget *shownForm() const { return m_shown; }
    // Its name (XML) or id (compact), "" when it has none.
    std::string shownName() const;
    const std::vector<CFinding> &findings() const { return m_findings; }
    // The files the last load read, as the loader named them: the
    // configuration, flash and form files and the packets.
    std::vector<std::string> filesRead() const;
    // How many loads there were.
    int loads() const { return m_loads; }
    Formloom *loader() const { return m_loader.get(); }

private:
    struct Stamp {
        std::string path;
        bool exists = false;
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        std::uint64_t digest = 0;
    };

    bool loadOnce(bool playFlash, const std::string &formName);
    void show(const std::string &formName);
    static Stamp stampOf(const std::string &loaderPath);

    Options m_options;
    Report m_report;
    std::unique_ptr<Formloom> m_loader;
    std::unique_ptr<CDescriptionChecker> m_checker;
    std::vector<CFinding> m_findings;
    std::vector<Stamp> m_stamps;
    CWidget *m_shown;
    int m_loads;
};

ZT_END_NAMESPACE

#endif
