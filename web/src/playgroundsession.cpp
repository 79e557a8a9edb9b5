/*
 * Queues load requests from one thread and carries them out on another, reporting each outcome as
 * JSON. post fills the queue under the lock; runOnce empties it, runs open or refresh, then lets
 * the event dispatcher wait for input. The watch and its collected lines have no lock, so they
 * belong to the thread that calls runOnce.
 */
#include "web/src/playgroundsession.h"

#include "platform/vitrine/eventdispatcher.h"
#include "tools/hmicheck/findingwriter.h"
#include "tools/hmicheck/sourcefiles.h"
#include "tools/hmiview/descriptionwatch.h"

#include <unistd.h>

ZT_BEGIN_NAMESPACE

namespace {

std::string jsonArray(const std::vector<std::string> &values, bool quote)
{
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ",";
        // Findings come in as finished JSON objects; quoting them would turn them into strings.
        out += quote ? jsonString(values[i]) : values[i];
    }
    return out + "]";
}

} // namespace

std::string playgroundReportJson(const char *event, int loads, const std::vector<std::string> &files,
                                 const std::vector<std::string> &findingObjects, const std::vector<std::string> &lines)
{
    return std::string("{\"event\":") + jsonString(event) + ",\"loads\":" + std::to_string(loads) +
           ",\"files\":" + jsonArray(files, true) + ",\"findings\":" + jsonArray(findingObjects, false) +
           ",\"lines\":" + jsonArray(lines, true) + "}";
}

CPlaygroundSession::CPlaygroundSession(Report report) : m_report(report) {}

// Defined here because the header only declares CDescriptionWatch, and unique_ptr needs the whole
// type to delete it.
CPlaygroundSession::~CPlaygroundSession() = default;

void CPlaygroundSession::post(const Request &request)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // A second refresh before the first was done asks for nothing more.
    if (request.kind == Request::Refresh && !m_waiting.empty() && m_waiting.back().kind == Request::Refresh)
        return;
    // Only the last entry is compared, so order is kept: Refresh, Open, Refresh stays three
    // requests.
    m_waiting.push_back(request);
}

bool CPlaygroundSession::runOnce(zt_uint32 waitMilliseconds)
{
    std::vector<Request> requests;
    {
        // Held for the swap alone; a request posted during a load waits for the next runOnce.
        std::lock_guard<std::mutex> guard(m_lock);
        requests.swap(m_waiting);
    }
    for (const Request &request : requests) {
        if (request.kind == Request::Open)
            open(request);
        else
            refresh();
    }
    // Read after the requests, since open replaces the watch; without one the form is NULL.
    return CEventDispatcher::processEvents(m_watch != NULL ? m_watch->shownForm() : NULL, waitMilliseconds);
}

void CPlaygroundSession::open(const Request &request)
{
    // The loader finds packets (and compact files) below the current
    // directory, as an application finds them in the one it runs in.
    m_watch.reset();
    m_lines.clear();
    // The change holds for the whole process, so a relative directory starts from the folder of
    // the previous open.
    if (chdir(request.directory.c_str()) != 0) {
        m_lines.push_back("playground: no folder " + request.directory);
        tell("open");
        return;
    }
    CDescriptionWatch::Options options;
    options.configuration = request.configuration;
    options.compact = request.compact;
    m_watch.reset(new CDescriptionWatch(options, [this](const std::string &line) { m_lines.push_back(line); }));
    m_watch->load();
    tell("open");
}

void CPlaygroundSession::refresh()
{
    if (m_watch == NULL)
        return;
    m_lines.clear();
    // The lines were cleared first, so the report holds only those of this poll.
    tell(m_watch->pollOnce() ? "refresh" : "unchanged");
}

void CPlaygroundSession::tell(const char *event)
{
    std::vector<std::string> files;
    std::vector<std::string> findings;
    if (m_watch != NULL) {
        for (const std::string &path : m_watch->filesRead())
            files.push_back(CSourceFiles::displayPath(path));
        for (const CFinding &finding : m_watch->findings()) {
            std::string object = findingJson(finding);
            // Needs at least one character: on an empty string size() - 1 wraps and erase throws.
            object.erase(object.size() - 1);
            findings.push_back(object);
        }
    }
    m_report(playgroundReportJson(event, m_watch != NULL ? m_watch->loads() : 0, files, findings, m_lines));
}

ZT_END_NAMESPACE
