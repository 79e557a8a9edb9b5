#ifndef WEB_PLAYGROUNDSESSION_H
#define WEB_PLAYGROUNDSESSION_H

#include "platform/basalt/global.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

ZT_BEGIN_NAMESPACE

class CDescriptionWatch;

// What the playground page runs: one description at a time, loaded with
// hmicheck's checker listening (hmiview's watch mode), shown on the screen
// and given the screen's input, as hmiview --watch does. The page asks for
// work from its own thread (post); the session does it on the program's
// thread between events (runOnce), so a load never runs beside the event
// loop, and tells each load's outcome through its Report, as one JSON
// object.
class CPlaygroundSession
{
public:
    struct Request {
        enum Kind { Open, Refresh };
        Kind kind = Refresh;
        // Open: the folder the description runs in (its res/ holds the
        // packets) and the configuration file, relative to it.
        std::string directory;
        std::string configuration;
        bool compact = false;
    };
    using Report = std::function<void(const std::string &json)>;

    explicit CPlaygroundSession(Report report);
    ~CPlaygroundSession();
    CPlaygroundSession(const CPlaygroundSession &) = delete;
    CPlaygroundSession &operator=(const CPlaygroundSession &) = delete;

    // Any thread. Open: load that description anew, its flash played.
    // Refresh: load the open one again when a file it read changed (an
    // edit written to the file system), its flash read but not played.
    void post(const Request &request);

    // The program's thread: does the requests waiting, then hands the
    // input that comes within waitMilliseconds to the form shown. False
    // once the page asked to quit.
    bool runOnce(zt_uint32 waitMilliseconds);

private:
    void open(const Request &request);
    void refresh();
    void tell(const char *event);

    Report m_report;
    std::mutex m_lock;
    std::vector<Request> m_waiting;
    std::unique_ptr<CDescriptionWatch> m_watch;
    std::vector<std::string> m_lines;
};

// The report as JSON: the event ("open", "refresh", or "unchanged" for a
// refresh that found no file changed), how many loads there were, the
// files read as the checker shows them, the findings (hmicheck's JSON
// objects) and the watch's lines.
std::string playgroundReportJson(const char *event, int loads, const std::vector<std::string> &files,
                                 const std::vector<std::string> &findingObjects, const std::vector<std::string> &lines);

ZT_END_NAMESPACE

#endif
