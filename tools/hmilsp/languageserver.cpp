/*
 * Answers an editor's JSON-RPC messages about description files: a message is parsed, dispatched
 * by its method and turned into a list of replies and notifications for the caller to send. Open
 * documents, keyed by normal path, stand in for the files on disk. Each description is a
 * configuration, named by settings or found in the workspace, with the files and findings of its
 * last check. Edits mark descriptions dirty, a check clears the mark, and the dispatcher publishes
 * the new findings last. Cursor requests scan the open text and then ask the class tables, the
 * image packet or earlier definitions. Apart from exit, initialize must come first.
 */
#include "tools/hmilsp/languageserver.h"

#include "src/navi/formloom/descriptionfiles.h"
#include "tools/hmicheck/checkrun.h"
#include "tools/hmicheck/finding.h"
#include "tools/hmilsp/documentpaths.h"
#include "platform/vitrine/specialvalues.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace ZT {

using nlohmann::json;

namespace {

// JSON-RPC's error codes.
const int kParseError = -32700;
const int kInvalidRequest = -32600;
const int kMethodNotFound = -32601;
const int kInvalidParams = -32602;
// This code comes from the language server protocol, not from JSON-RPC itself.
const int kServerNotInitialized = -32002;

// The protocol's kinds.
const int kSeverityError = 1;
const int kSeverityWarning = 2;
const int kCompletionProperty = 10;
const int kCompletionValue = 12;
const int kCompletionKeyword = 14;
const int kCompletionClass = 7;
const int kCompletionEvent = 23;
const int kCompletionReference = 18;
// Symbol kinds are numbered apart from completion kinds: an event is 23 there and 24 here.
const int kSymbolFile = 1;
const int kSymbolModule = 2;
const int kSymbolEvent = 24;
const int kSymbolObject = 19;

// What a file may be and the server reads of one: descriptions are small.
const std::size_t kMaxFileBytes = 16 * 1024 * 1024;
// The workspace walk that finds configurations is bounded.
const std::size_t kMaxWalkedFiles = 20000;
// The walk ends once this many configurations are found, whatever is still unvisited.
const std::size_t kMaxCandidates = 64;
// Holds for walked files and for a workspace's own settings file; textOf reads up to
// kMaxFileBytes.
const std::size_t kMaxCandidateBytes = 1024 * 1024;
// Serves two limits: how deep discover goes below a workspace folder, and how many folders
// runFolderFor tries on its way up.
const int kMaxDepth = 10;
// Scans of single files kept by scanOf; a new path beyond this number drops all of them.
const std::size_t kMaxScans = 64;

// Which part of an entry a finding is about, by its check: the range
// shown is that field (or the element text, "#text"); the entry's head
// for any other.
struct FindingPart {
    CheckId check;
    const char *role;
};
const FindingPart kFindingParts[] = {
    {CheckUnknownClass, "class"},    {CheckClassConflict, "class"},  {CheckMissingParent, "parent"},
    {CheckActiveValue, "active"},    {CheckActiveIgnored, "active"}, {CheckUnknownProperty, "name"},
    {CheckReadOnlyProperty, "name"}, {CheckUnknownType, "type"},     {CheckBadValue, "#text"},
    {CheckTypeMismatch, "#text"},    {CheckImageMissing, "#text"},   {CheckImageNumber, "#text"},
    {CheckNoImagePacket, "#text"},   {CheckIdRange, "name"},         {CheckIdNotRising, "name"},
    {CheckIdText, "name"},           {CheckPacketMissing, "name"},   {CheckPacketUnused, "name"},
    {CheckFileMissing, "name"},      {CheckFileBeforeFlash, "name"}, {CheckDefinedAgain, "name"},
};

// The elements each kind of entry holds, by syntax, for completion.
struct ChildTag {
    // The kind of entry the element stands in, not the kind it makes.
    EntryKind inside;
    const char *xml;
    const char *compact;
    const char *forClass; // only under this class ("" any)
};
const ChildTag kChildTags[] = {
    {EntryKind::Widget, "property", "p", ""},
    {EntryKind::Widget, "widget", "w", ""},
    {EntryKind::Widget, "content", "content", "CScrollBar"},
    {EntryKind::Widget, "button", "button", "CButtonGroup"},
    {EntryKind::Widget, "page", "page", "CTabControl"},
    {EntryKind::Widget, "deco", "deco", "CTabControl"},
    {EntryKind::Widget, "map", "map", "CMapPanel"},
    {EntryKind::ChildBlock, "property", "p", ""},
};

// The attributes of each XML entry, for completion.
struct EntryAttributes {
    EntryKind kind;
    std::vector<const char *> names;
};
// An entry of a kind that is not listed gets no attributes offered.
const EntryAttributes kAttributes[] = {
    {EntryKind::ImagePacket, {"name"}},
    {EntryKind::Flash, {"name"}},
    {EntryKind::File, {"name"}},
    {EntryKind::Widget, {"name", "class", "parent", "active"}},
    {EntryKind::Property, {"class", "name"}},
    {EntryKind::Content, {"name"}},
    {EntryKind::Button, {"name"}},
    {EntryKind::Page, {"button", "panel", "active"}},
    {EntryKind::Deco, {"panel", "widget"}},
    {EntryKind::Map, {"name", "class"}},
};

// Tells whether a field names an object made by another entry. A Widget's own name is no
// reference, so definition tests for it separately. Completion offers earlier objects for these
// fields, and definition jumps from them.
bool isReferenceRole(EntryKind kind, const std::string &role)
{
    switch (kind) {
    case EntryKind::Widget:
        return role == "parent";
    case EntryKind::Content:
    case EntryKind::Button:
        return role == "name";
    case EntryKind::Page:
        return role == "button" || role == "panel";
    case EntryKind::Deco:
        return role == "panel" || role == "widget";
    case EntryKind::Map:
        return role == "name";
    default:
        return false;
    }
}

// A text of blanks alone gives "": begin runs up to end, and the second loop stops at once. The
// casts are needed because isspace is undefined for negative char values, which bytes of UTF-8
// text can be.
std::string trim(const std::string &text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// Names compare as the loader's lookups do: compact ids by number (a
// blank before the digits allowed), XML names byte for byte.
std::string referenceKey(const std::string &name, bool compact)
{
    if (!compact)
        return name;
    const std::string t = trim(name);
    if (t.empty() ||
        !std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return t;
    // Leading zeros go this way: " 007" and "7" both give "7". A text with any other character in
    // it was returned above as trimmed, so it cannot meet a number's key.
    return std::to_string(std::atol(t.c_str()));
}

json response(const json &id, const json &result)
{
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"result", result}};
}

json errorResponse(const json &id, int code, const std::string &message)
{
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// A message without an id, which tells the client that no answer is expected.
json notification(const char *method, const json &params)
{
    return json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}

// A value of the given JSON shape, or the fallback.
std::string stringAt(const json &object, const char *key)
{
    if (!object.is_object())
        return "";
    const json::const_iterator at = object.find(key);
    return at != object.end() && at->is_string() ? at->get<std::string>() : std::string();
}

// Reads the "configurations" list, whose items are either a path or an object with path, folder
// and compact. Items without a path are dropped, and the order of the rest is kept. A compact that
// is missing or no boolean leaves the setting's default, which lets rebuildDescriptions tell a
// given choice from none.
std::vector<CConfigurationSetting> configurationsFrom(const json &settings, const std::string &base)
{
    std::vector<CConfigurationSetting> out;
    if (!settings.is_object())
        return out;
    const json::const_iterator list = settings.find("configurations");
    if (list == settings.end() || !list->is_array())
        return out;
    for (const json &item : *list) {
        CConfigurationSetting setting;
        if (item.is_string()) {
            setting.path = item.get<std::string>();
        } else if (item.is_object()) {
            setting.path = stringAt(item, "path");
            setting.folder = stringAt(item, "folder");
            const json::const_iterator compact = item.find("compact");
            if (compact != item.end() && compact->is_boolean())
                setting.compact = compact->get<bool>() ? 1 : 0;
        }
        if (setting.path.empty())
            continue;
        // Relative paths count from base. An empty folder must stay empty: normalPath would turn
        // it into base, and rebuildDescriptions would no longer search for the run folder.
        setting.path = normalPath(setting.path, base);
        if (!setting.folder.empty())
            setting.folder = normalPath(setting.folder, base);
        out.push_back(setting);
    }
    return out;
}

// Only the path's characters are lowered, so extension has to be given in lower case with its dot:
// "A.XML" ends in ".xml", but would not match ".XML".
bool hasExtension(const std::string &path, const char *extension)
{
    const std::size_t length = std::char_traits<char>::length(extension);
    if (path.size() < length)
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - length + i])) != extension[i])
            return false;
    return true;
}

// The settings object of this server within what a client sends: under
// "hmilsp" or as it stands.
const json &ourSettings(const json &settings)
{
    // {"hmilsp": {"configurations": []}} gives the inner object, a bare {"configurations": []}
    // gives itself. The result refers into the argument, which must therefore outlive it.
    if (settings.is_object()) {
        const json::const_iterator ours = settings.find("hmilsp");
        if (ours != settings.end() && ours->is_object())
            return *ours;
    }
    return settings;
}

// A file name of a configuration entry, with '/' between folders.
std::string entryFileName(const std::string &name)
{
    std::string out = name;
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

// The first entry of a configuration kind decides: it has to stand at the top or directly below
// the root. Later ones are not looked at, since the return ends the loop. A text with no such
// entry is no configuration.
bool isConfigurationScan(const CDescriptionScan &scan)
{
    for (const CScanEntry &entry : scan.entries())
        if (entry.kind == EntryKind::ImagePacket || entry.kind == EntryKind::FlashPacket ||
            entry.kind == EntryKind::Flash || entry.kind == EntryKind::File)
            return entry.parent < 0 || scan.entries()[entry.parent].kind == EntryKind::Root;
    return false;
}

json completionItem(const std::string &label, int kind, const std::string &detail, int order)
{
    json item{{"label", label}, {"kind", kind}};
    if (!detail.empty())
        item["detail"] = detail;
    // Clients sort by this text, not by number. Padded to five digits, order 2 comes before order
    // 10, as "00002" is less than "00010". The buffer has room for any int.
    char sort[16];
    std::snprintf(sort, sizeof sort, "%05d", order);
    item["sortText"] = sort;
    return item;
}

} // namespace

CLanguageServer::CLanguageServer(CServerOptions options) : m_options(std::move(options)) {}

// Adds up the texts of open documents and the copies kept beside the held scans, so an open
// document that scanOf has scanned counts twice. Entries, diagnostics and packet data are not in
// the sum.
std::size_t CLanguageServer::heldBytes() const
{
    std::size_t bytes = 0;
    for (const auto &document : m_documents)
        bytes += document.second.text.text().size();
    for (const auto &held : m_scans)
        bytes += held.second.text.size();
    return bytes;
}

std::vector<json> CLanguageServer::handleText(const std::string &body)
{
    // With exceptions turned off, broken text comes back as a discarded value. The error then
    // carries a null id, because no id could be read.
    json message = json::parse(body, nullptr, false);
    if (message.is_discarded())
        return {errorResponse(nullptr, kParseError, "the message is no JSON")};
    return handle(message);
}

// Returns what is to be sent, in order: the answer to a request stands before the diagnostics that
// publishDue adds. Only messages that run through the dispatch to its end get there; the early
// returns send no diagnostics.
std::vector<json> CLanguageServer::handle(const json &message)
{
    std::vector<json> out;
    // Without a method only one case is answered: an id with neither result nor error, which is a
    // broken request. A message with a result or error is itself an answer, and without an id
    // nobody waits for one.
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // Answers to requests of ours (we send none) and stray values.
        if (message.is_object() && message.contains("id") && !message.contains("result") && !message.contains("error"))
            out.push_back(errorResponse(message["id"], kInvalidRequest, "a request needs a method"));
        return out;
    }
    const std::string method = message["method"].get<std::string>();
    const bool isRequest = message.contains("id");
    const json id = isRequest ? message["id"] : json();
    // Static, so that params below can refer to an object that lives on; with a temporary in its
    // place the conditional would copy the parameters.
    static const json noParams = json::object();
    const json &params = message.contains("params") ? message["params"] : noParams;

    // Heard in every state, even before initialize, and never answered.
    if (method == "exit") {
        m_exited = true;
        return out;
    }
    if (!m_initialized && method != "initialize") {
        if (isRequest)
            out.push_back(errorResponse(id, kServerNotInitialized, "initialize first"));
        return out;
    }
    // Notifications still pass after shutdown and keep the documents current; only requests are
    // refused.
    if (m_shutdown && isRequest) {
        out.push_back(errorResponse(id, kInvalidRequest, "the server is shutting down"));
        return out;
    }
    try {
        if (method == "initialize") {
            if (m_initialized)
                out.push_back(errorResponse(id, kInvalidRequest, "initialize was already heard"));
            else
                out.push_back(response(id, initialize(params)));
            // At the first initialize no document can be open yet, so leaving before publishDue
            // loses nothing.
            return out;
        }
        if (method == "initialized" || method == "$/cancelRequest" || method == "$/setTrace")
            return out;
        if (method == "shutdown") {
            m_shutdown = true;
            out.push_back(response(id, nullptr));
            return out;
        }
        if (method == "textDocument/didOpen") {
            didOpen(params);
        } else if (method == "textDocument/didChange") {
            didChange(params);
        } else if (method == "textDocument/didClose") {
            didClose(params);
        } else if (method == "textDocument/didSave") {
            // This only sets the mark. The check itself runs in publishDue, and only for a
            // description with one of its files open.
            markDirty(pathFromUri(stringAt(params.value("textDocument", json::object()), "uri")));
        } else if (method == "workspace/didChangeConfiguration") {
            changeConfiguration(params.value("settings", json()), false);
        } else if (method == "workspace/didChangeWatchedFiles") {
            for (const json &change : params.value("changes", json::array()))
                markDirty(pathFromUri(stringAt(change, "uri")));
            // A file that appears or goes can change which configurations there are and which
            // folder they run in, so the whole list is built anew.
            rebuildDescriptions();
        } else if (method == "textDocument/completion") {
            out.push_back(response(id, completion(params)));
        } else if (method == "textDocument/hover") {
            out.push_back(response(id, hover(params)));
        } else if (method == "textDocument/definition") {
            out.push_back(response(id, definition(params)));
        } else if (method == "textDocument/documentSymbol") {
            out.push_back(response(id, documentSymbols(params)));
        } else if (isRequest) {
            // An unknown notification is dropped without a word, as only a request has someone
            // waiting.
            out.push_back(errorResponse(id, kMethodNotFound, "no such method: " + method));
        }
    } catch (const json::exception &error) {
        // Parameters of the wrong shape: the request fails, the server goes on.
        if (isRequest)
            out.push_back(errorResponse(id, kInvalidParams, error.what()));
        // Descriptions marked dirty before the failure keep their mark and are dealt with by the
        // next message that reaches publishDue.
        return out;
    }
    publishDue(out);
    return out;
}

// Settles the position encoding and the workspace folders before changeConfiguration runs, which
// needs the folders both as the base for relative paths and as the places to search. The answer
// reports the encoding chosen, and every position exchanged with the client afterwards is counted
// in it.
json CLanguageServer::initialize(const json &params)
{
    m_initialized = true;
    // UTF-8 only when the client offers it; UTF-16 is every client's.
    const json general = params.value("capabilities", json::object()).value("general", json::object());
    for (const json &encoding : general.value("positionEncodings", json::array()))
        if (encoding.is_string() && encoding.get<std::string>() == "utf-8")
            m_encoding = PositionEncoding::Utf8;
    const json folders = params.value("workspaceFolders", json());
    if (folders.is_array()) {
        for (const json &folder : folders) {
            const std::string path = pathFromUri(stringAt(folder, "uri"));
            if (!path.empty())
                m_workspaceFolders.push_back(path);
        }
    }
    // rootUri and rootPath are the older ways to name the workspace. They are asked only when
    // workspaceFolders gave no usable path, and rootPath only when rootUri gave none.
    if (m_workspaceFolders.empty()) {
        std::string root =
            pathFromUri(params.value("rootUri", json()).is_string() ? params["rootUri"].get<std::string>() : "");
        if (root.empty() && params.value("rootPath", json()).is_string())
            root = normalPath(params["rootPath"].get<std::string>());
        if (!root.empty())
            m_workspaceFolders.push_back(root);
    }
    changeConfiguration(params.value("initializationOptions", json()), true);
    // The change value 2 asks the client for edits by range, which didChange applies one by one.
    // The trigger characters match the places completion knows: "<" opens a tag, a quote opens a
    // value and a blank leads to the next attribute.
    json capabilities = {
        {"positionEncoding", m_encoding == PositionEncoding::Utf8 ? "utf-8" : "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
        {"completionProvider", {{"triggerCharacters", {"<", "\"", " "}}}},
        {"hoverProvider", true},
        {"definitionProvider", true},
        {"documentSymbolProvider", true},
    };
    return json{{"capabilities", capabilities}, {"serverInfo", {{"name", "hmilsp"}, {"version", "0.1"}}}};
}

// Replaces all configurations the client named before, so settings of another shape leave none of
// them. Relative paths count from the first workspace folder, or from the current directory when
// there is none.
void CLanguageServer::changeConfiguration(const json &settings, bool fromInitialize)
{
    (void)fromInitialize;
    // Libraries ("load") are never taken from here: an editor fills these
    // settings from a workspace's own files too.
    const std::string base = m_workspaceFolders.empty() ? std::string() : m_workspaceFolders.front();
    m_clientConfigurations = configurationsFrom(ourSettings(settings), base);
    rebuildDescriptions();
}

// Builds the list from the server's options, the client's settings and each workspace's
// .hmilsp.json, in this order, and lets discover add the rest. The order matters, because ownerOf
// returns the first description that reads a file. Every pointer got from ownerOf before this call
// is invalid after it.
void CLanguageServer::rebuildDescriptions()
{
    std::vector<Description> kept;
    kept.swap(m_descriptions);
    std::vector<CConfigurationSetting> settings = m_options.configurations;
    settings.insert(settings.end(), m_clientConfigurations.begin(), m_clientConfigurations.end());
    // Each workspace's own file names its configurations, and nothing else
    // is taken from it.
    for (const std::string &folder : m_workspaceFolders) {
        std::string text;
        if (!readFileText(folder + "/.hmilsp.json", text, kMaxCandidateBytes))
            continue;
        // Parsed without exceptions: a broken file is passed over like a missing one, and the
        // other sources still count.
        const json file = json::parse(text, nullptr, false);
        if (file.is_discarded())
            continue;
        const std::vector<CConfigurationSetting> named = configurationsFrom(file, folder);
        settings.insert(settings.end(), named.begin(), named.end());
    }
    for (CConfigurationSetting setting : settings) {
        Description description;
        // A negative compact means that the setting left it open. Then ".xml" stands for XML and
        // every other extension for compact text.
        description.compact = setting.compact >= 0 ? setting.compact == 1 : !hasExtension(setting.path, ".xml");
        // A folder given by the settings is taken as it is; only a missing one is searched for,
        // using the configuration's current text.
        if (setting.folder.empty())
            setting.folder = runFolderFor(setting.path, description.compact, textOf(setting.path));
        description.setting = setting;
        description.fromSettings = true;
        m_descriptions.push_back(description);
    }
    // Has to follow the settings: discover leaves out every path that already has a description,
    // so a configured folder or syntax wins over a guessed one.
    discover();
    // Published diagnostics of descriptions that went are cleared by the
    // next publish.
    for (Description &description : m_descriptions)
        for (const Description &old : kept)
            if (old.setting.path == description.setting.path && old.compact == description.compact)
                description.diagnostics = old.diagnostics;
}

// Walks the workspaces for .xml and .txt files and keeps those whose scan shows a configuration.
// Both counters run over all workspaces together, so a large first folder can use up the limits
// for the later ones. For a file open in the editor the editor's text is scanned, not the disk's.
void CLanguageServer::discover()
{
    std::size_t walked = 0;
    std::vector<std::string> candidates;
    for (const std::string &folder : m_workspaceFolders) {
        std::error_code error;
        // The forms with an error code do not throw. A failure to open the folder or to step on
        // ends the walk of this workspace folder, and the next one is still tried.
        std::filesystem::recursive_directory_iterator it(
            std::filesystem::path(folder), std::filesystem::directory_options::skip_permission_denied, error);
        const std::filesystem::recursive_directory_iterator end;
        for (; !error && it != end && walked < kMaxWalkedFiles && candidates.size() < kMaxCandidates;
             it.increment(error)) {
            // Folders and files of other kinds count too, as this comes before any filter.
            ++walked;
            const std::string name = it->path().filename().string();
            // Depth is 0 for what lies directly in the workspace folder. A folder at depth 10 is
            // therefore seen but not entered.
            if (it->is_directory(error)) {
                // Hidden folders (a repository's own, an editor's) and deep trees are passed by.
                if ((!name.empty() && name[0] == '.') || it.depth() >= kMaxDepth)
                    it.disable_recursion_pending();
                continue;
            }
            if (!it->is_regular_file(error))
                continue;
            const std::string path = normalPath(it->path().generic_string());
            if (!hasExtension(path, ".xml") && !hasExtension(path, ".txt"))
                continue;
            std::string text;
            const Document *open = document(path);
            if (open != NULL)
                text = open->text.text();
            else if (!readFileText(path, text, kMaxCandidateBytes))
                continue;
            // With no setting to ask, the extension alone picks the syntax: .txt is scanned as
            // compact text.
            if (isConfigurationScan(CDescriptionScan::scan(text, !hasExtension(path, ".xml"))))
                candidates.push_back(path);
        }
    }
    // Open configurations outside every workspace count too.
    for (const auto &open : m_documents)
        if (std::find(candidates.begin(), candidates.end(), open.first) == candidates.end() &&
            isConfigurationScan(CDescriptionScan::scan(open.second.text.text(), !hasExtension(open.first, ".xml"))))
            candidates.push_back(open.first);
    // The order in which a folder lists its files is not specified. Sorting makes the order of the
    // descriptions, and with it the choice ownerOf makes, the same from run to run.
    std::sort(candidates.begin(), candidates.end());
    for (const std::string &path : candidates) {
        // The descriptions just added are compared too, so a path found twice, as with one
        // workspace folder inside another, is taken once.
        bool known = false;
        for (const Description &description : m_descriptions)
            known = known || description.setting.path == path;
        if (known)
            continue;
        Description description;
        description.compact = !hasExtension(path, ".xml");
        description.setting.path = path;
        description.setting.compact = description.compact ? 1 : 0;
        description.setting.folder = runFolderFor(path, description.compact, textOf(path));
        m_descriptions.push_back(description);
    }
}

std::string CLanguageServer::runFolderFor(const std::string &configuration, bool compact, const std::string &text) const
{
    // The folder the application runs in: where the configuration's names
    // resolve as the loader resolves them (packets in res/ below it; for
    // compact text, every file below it), tried from the configuration's
    // own folder up to its workspace's.
    const CDescriptionScan scan = CDescriptionScan::scan(text, compact);
    // These names are the evidence for the run folder. XML configurations contribute only their
    // packets: their flash names count from the configuration's own folder, as roleOf resolves
    // them, and so tell nothing about where the application runs.
    std::vector<std::string> names;
    for (const CScanEntry &entry : scan.entries()) {
        const std::string name = entryFileName(entry.value("name"));
        if (name.empty())
            continue;
        if (entry.kind == EntryKind::ImagePacket || entry.kind == EntryKind::FlashPacket)
            names.push_back("res/" + name);
        else if (compact && (entry.kind == EntryKind::Flash || entry.kind == EntryKind::File))
            names.push_back(name);
    }
    // The longest workspace folder around the configuration bounds the climb. With /w and /w/sub
    // both open, a configuration in /w/sub is not searched for above /w/sub.
    std::string top;
    for (const std::string &folder : m_workspaceFolders)
        if (isInside(configuration, folder) && folder.size() > top.size())
            top = folder;
    const std::string own = folderOf(configuration);
    std::string folder = own;
    // One name that exists is enough. For a compact /w/a/b/main.txt that names x.txt, with /w as
    // the workspace, the tries are /w/a/b/x.txt, /w/a/x.txt and /w/x.txt, and the first hit gives
    // the folder.
    for (int level = 0; level < kMaxDepth && !folder.empty(); ++level) {
        for (const std::string &name : names) {
            std::error_code error;
            if (std::filesystem::exists(std::filesystem::path(folder + "/" + name), error))
                return folder;
        }
        // Outside every workspace there is no top to stop at, so three folders are tried at most,
        // levels 0 to 2.
        if (folder == top || (top.empty() && level >= 2))
            break;
        const std::string up = folderOf(folder);
        if (up == folder)
            break;
        folder = up;
    }
    // Reached when no name was found anywhere or the configuration names nothing yet.
    return own;
}

// Runs the checker over one description, with the open documents laid over the disk, and keeps the
// files read and the findings. The current directory belongs to the whole process and is the run
// folder during the check, so nothing else may resolve relative paths meanwhile. Both ways out set
// checked and fresh and clear dirty, which is what ensureChecked, ownerOf and publishDue go by.
void CLanguageServer::check(Description &description)
{
    CDescriptionFiles files;
    for (const auto &open : m_documents)
        files.setText(open.first.c_str(), open.second.text.text());
    std::error_code error;
    const std::filesystem::path previous = std::filesystem::current_path(error);
    std::filesystem::current_path(std::filesystem::path(description.setting.folder), error);
    // A run folder that cannot be entered leaves a description with its configuration as its only
    // file and no findings. It still counts as checked, or ensureChecked would try it again at
    // each request.
    if (error) {
        description.checked = true;
        description.dirty = false;
        description.files.assign(1, description.setting.path);
        description.diagnostics.clear();
        description.fresh = true;
        return;
    }
    std::string configuration = description.setting.path;
#if defined(_WIN32)
    // There the loader's configuration folder ends at the last backslash only.
    std::replace(configuration.begin(), configuration.end(), '/', '\\');
#endif
    std::vector<std::string> read;
    const std::vector<CFinding> findings = checkDescription(configuration, description.compact, &files, &read);
    // The old directory is back before the results are sorted out, so the paths below are given
    // the run folder as their base explicitly.
    std::filesystem::current_path(previous, error);

    description.files.clear();
    description.imagePacket.clear();
    for (const std::string &file : read) {
        const std::string path = normalPath(file, description.setting.folder);
        // The first packet read serves the image names. No packet goes into files, so the search
        // for definitions does not scan one as text.
        if (hasExtension(path, ".pak")) {
            if (description.imagePacket.empty())
                description.imagePacket = path;
            continue;
        }
        if (std::find(description.files.begin(), description.files.end(), path) == description.files.end())
            description.files.push_back(path);
    }
    // With the configuration in front, ownerOf finds this description for it even when the checker
    // reported no file at all.
    if (description.files.empty() || description.files.front() != description.setting.path)
        description.files.insert(description.files.begin(), description.setting.path);
    // Each file's text, lines and entries once, however many findings it has.
    std::map<std::string, std::vector<const CFinding *>> byFile;
    for (const CFinding &finding : findings)
        byFile[normalPath(finding.file, description.setting.folder)].push_back(&finding);
    std::map<std::string, std::vector<json>> diagnostics;
    for (const auto &file : byFile) {
        const CTextDocument text(textOf(file.first));
        // An .xml file is scanned as XML even inside a compact description, so its entries line up
        // with the findings.
        const CDescriptionScan scan =
            CDescriptionScan::scan(text.text(), description.compact && !hasExtension(file.first, ".xml"));
        // Leads from the offset where an entry begins to its index, so that diagnosticOf needs no
        // search per finding. insert keeps the first entry when two begin at the same place.
        std::map<std::size_t, int> entryAt;
        for (std::size_t k = 0; k < scan.entries().size(); ++k)
            entryAt.insert(std::make_pair(scan.entries()[k].begin, static_cast<int>(k)));
        std::vector<json> &shown = diagnostics[file.first];
        for (const CFinding *finding : file.second)
            shown.push_back(diagnosticOf(*finding, text, scan, entryAt));
    }
    description.diagnostics.swap(diagnostics);
    description.checked = true;
    description.dirty = false;
    description.fresh = true;
}

// Covers only descriptions never checked. One that is merely dirty keeps its old list of files
// here; ownerOf or publishDue checks it again.
void CLanguageServer::ensureChecked()
{
    for (Description &description : m_descriptions)
        if (!description.checked)
            check(description);
}

// Returns the first description that reads path, or NULL. Which files a description reads is known
// only from a check, so a call can run several: the missing ones first, then each dirty one it
// comes by, before its list is used. The pointer leads into m_descriptions and is good until the
// next rebuildDescriptions.
CLanguageServer::Description *CLanguageServer::ownerOf(const std::string &path)
{
    ensureChecked();
    for (Description &description : m_descriptions) {
        if (description.dirty)
            check(description);
        if (std::find(description.files.begin(), description.files.end(), path) != description.files.end())
            return &description;
    }
    return NULL;
}

// The configuration is known by its path and a flash form by an entry in the configuration; any
// other path counts as a form. The configuration's text is scanned anew at each call, so an
// unsaved edit of it counts at once.
CLanguageServer::FileRole CLanguageServer::roleOf(const Description &description, const std::string &path) const
{
    if (path == description.setting.path)
        return FileRole::Configuration;
    const CDescriptionScan scan = CDescriptionScan::scan(textOf(description.setting.path), description.compact);
    for (const CScanEntry &entry : scan.entries()) {
        if (entry.kind != EntryKind::Flash)
            continue;
        // Names in compact text count from the run folder, names in XML from the configuration's
        // own. With a configuration in /app/conf that runs in /app, the name "x" means /app/x in
        // the first case and /app/conf/x in the second.
        const std::string base = description.compact ? description.setting.folder : folderOf(description.setting.path);
        if (normalPath(entryFileName(entry.value("name")), base) == path)
            return FileRole::Flash;
    }
    return FileRole::Form;
}

// A description without a check has no list of files yet and might read this one, so it is marked
// as well. An empty path, which is what pathFromUri makes of a URI it refuses, marks nothing.
void CLanguageServer::markDirty(const std::string &path)
{
    if (path.empty())
        return;
    for (Description &description : m_descriptions)
        if (!description.checked || description.setting.path == path ||
            std::find(description.files.begin(), description.files.end(), path) != description.files.end())
            description.dirty = true;
}

// Checks what is due, merges the findings of all descriptions into one list per file and sends the
// lists that may have changed. Merging is needed because each notification replaces everything the
// client shows for a file: two descriptions sharing a form would otherwise wipe out each other's
// findings. m_published remembers what the client shows now.
void CLanguageServer::publishDue(std::vector<json> &out)
{
    // A description is checked again when one of its files is open: the
    // others only tell which files they read, when asked.
    for (Description &description : m_descriptions) {
        if (!description.dirty && description.checked)
            continue;
        // Before the first check files is empty, so the configuration's own path has to be asked
        // for separately.
        bool open = m_documents.count(description.setting.path) != 0;
        for (const std::string &file : description.files)
            open = open || m_documents.count(file) != 0;
        if (open)
            check(description);
    }
    bool any = false;
    for (const Description &description : m_descriptions)
        any = any || description.fresh;
    // Nothing was checked since the last publish, so there is no news to send.
    if (!any)
        return;
    // Every file's diagnostics: those of each description that reads it
    // and has a file open, once each.
    std::map<std::string, std::vector<json>> byFile;
    std::map<std::string, std::set<std::string>> seen;
    std::set<std::string> fresh;
    for (Description &description : m_descriptions) {
        bool open = false;
        for (const std::string &file : description.files)
            open = open || m_documents.count(file) != 0;
        if (!open)
            continue;
        for (const std::string &file : description.files) {
            // Makes an empty list where there is none. A file whose last finding went needs it,
            // since only an empty list takes the old marks away at the client.
            byFile[file];
            if (description.fresh)
                fresh.insert(file);
        }
        for (const auto &file : description.diagnostics) {
            std::vector<json> &shown = byFile[file.first];
            std::set<std::string> &had = seen[file.first];
            if (description.fresh)
                fresh.insert(file.first);
            // The dumped text serves as the key for equality: a finding with the same range, code
            // and message from two descriptions is shown once.
            for (const json &diagnostic : file.second)
                if (had.insert(diagnostic.dump()).second)
                    shown.push_back(diagnostic);
        }
    }
    for (Description &description : m_descriptions)
        description.fresh = false;
    // Files shown before and read by no description now are cleared.
    for (const auto &shown : m_published)
        if (byFile.count(shown.first) == 0) {
            byFile[shown.first];
            fresh.insert(shown.first);
        }
    std::map<std::string, std::vector<json>> published;
    for (const auto &file : byFile) {
        const std::map<std::string, std::vector<json>>::const_iterator before = m_published.find(file.first);
        // A file not published before counts as published with an empty list.
        const bool same = before != m_published.end() ? before->second == file.second : file.second.empty();
        // Nothing is sent when no description reading the file was just checked, or when the list
        // is the same and the file is not open. An open file gets even an unchanged list, as the
        // message carries the version it belongs to. The list kept back must still go into
        // published, or a later call would no longer know to clear it.
        if (fresh.count(file.first) == 0 || (same && m_documents.count(file.first) == 0)) {
            if (!file.second.empty())
                published[file.first] = file.second;
            continue;
        }
        json params{{"uri", uriFromPath(file.first)}, {"diagnostics", file.second}};
        const std::map<std::string, Document>::const_iterator open = m_documents.find(file.first);
        if (open != m_documents.end())
            params["version"] = open->second.version;
        out.push_back(notification("textDocument/publishDiagnostics", params));
        if (!file.second.empty())
            published[file.first] = file.second;
    }
    // Files with an empty list are left out, so the map holds just those for which the client
    // still shows something.
    m_published.swap(published);
}

// Keeps the document under its normal path, so two spellings of one file's URI lead to the same
// document. From here on its text takes the place of the file on disk for scans and checks.
void CLanguageServer::didOpen(const json &params)
{
    const json &item = params.at("textDocument");
    Document document;
    document.uri = item.at("uri").get<std::string>();
    document.path = pathFromUri(document.uri);
    // Documents that are no local files are not held; later changes and requests for them find
    // nothing and do nothing.
    if (document.path.empty())
        return;
    document.version = item.value("version", 0LL);
    document.text.setText(item.value("text", std::string()));
    // Copied before the move in the next line, after which document.path can no longer be relied
    // on.
    const std::string path = document.path;
    m_documents[path] = std::move(document);
    markDirty(path);
    // A file that no description reads may be a configuration itself. Building the list again lets
    // discover look at it, as that also goes through the open documents.
    if (ownerOf(path) == NULL)
        rebuildDescriptions();
}

void CLanguageServer::didChange(const json &params)
{
    const json &item = params.at("textDocument");
    const std::string path = pathFromUri(item.at("uri").get<std::string>());
    const std::map<std::string, Document>::iterator at = m_documents.find(path);
    if (at == m_documents.end())
        return;
    Document &document = at->second;
    // Without a version from the client the last one is counted up by one.
    document.version = item.value("version", document.version + 1);
    // The changes build on each other: the range of the second refers to the text the first one
    // left. They have to be applied one at a time, in order. A change without a range replaces the
    // whole text.
    for (const json &change : params.at("contentChanges")) {
        const std::string text = change.at("text").get<std::string>();
        if (!change.contains("range")) {
            document.text.setText(text);
            continue;
        }
        const json &range = change["range"];
        CTextPosition start;
        start.line = range.at("start").at("line").get<std::size_t>();
        start.character = range.at("start").at("character").get<std::size_t>();
        CTextPosition stop;
        stop.line = range.at("end").at("line").get<std::size_t>();
        stop.character = range.at("end").at("character").get<std::size_t>();
        document.text.replace(document.text.offsetAt(start, m_encoding), document.text.offsetAt(stop, m_encoding),
                              text);
    }
    // The mark comes before ownerOf, which checks dirty descriptions on its way and so answers
    // from the new text.
    markDirty(path);
    // A configuration being written may come to name other files.
    if (ownerOf(path) == NULL ||
        isConfigurationScan(CDescriptionScan::scan(document.text.text(), !hasExtension(path, ".xml"))))
        for (Description &description : m_descriptions)
            if (description.setting.path == path)
                description.dirty = true;
}

// The disk's text counts again from here on, which may differ from what the editor held, so the
// descriptions reading the file need another check.
void CLanguageServer::didClose(const json &params)
{
    const std::string path = pathFromUri(params.at("textDocument").at("uri").get<std::string>());
    if (m_documents.erase(path) == 0)
        return;
    // Only saves memory: scanOf compares the text anyway and would not use an outdated scan.
    m_scans.erase(path);
    markDirty(path);
}

// NULL when the file is not open. The elements of a std::map stay where they are, so the pointer
// survives the opening and closing of other documents.
const CLanguageServer::Document *CLanguageServer::document(const std::string &path) const
{
    const std::map<std::string, Document>::const_iterator at = m_documents.find(path);
    return at == m_documents.end() ? NULL : &at->second;
}

// The editor's text wins over the disk's. A file that cannot be read gives "", just like an empty
// one, because the result of readFileText is not passed on.
std::string CLanguageServer::textOf(const std::string &path) const
{
    const Document *open = document(path);
    if (open != NULL)
        return open->text.text();
    std::string text;
    readFileText(path, text, kMaxFileBytes);
    return text;
}

// Holds one scan per path and uses it again only for the very same text and syntax, so edits need
// not announce themselves here. The reference is good until the next call, which may overwrite
// this scan or drop all of them; definitionsBefore finishes with one before it asks for the next.
const CDescriptionScan &CLanguageServer::scanOf(const std::string &path, bool compact)
{
    std::string text = textOf(path);
    std::map<std::string, HeldScan>::iterator at = m_scans.find(path);
    if (at != m_scans.end() && at->second.text == text && at->second.scan.compact() == compact)
        return at->second.scan;
    // Only a new path makes the map grow, so a path already held is replaced without touching the
    // others.
    if (at == m_scans.end() && m_scans.size() >= kMaxScans)
        m_scans.clear();
    HeldScan &held = m_scans[path];
    held.scan = CDescriptionScan::scan(text, compact);
    held.text = std::move(text);
    return held.scan;
}

// Gathers what completion, hover and definition all start from: the open document, its
// description, the offset, a scan and the entry at the cursor. It returns false when the file is
// not open, no description reads it or no entry is there. Parameters of the wrong shape throw,
// which handle turns into an error answer.
bool CLanguageServer::positionRequest(const json &params, PositionRequest *request)
{
    request->path = pathFromUri(params.at("textDocument").at("uri").get<std::string>());
    request->open = document(request->path);
    request->description = ownerOf(request->path);
    if (request->open == NULL || request->description == NULL)
        return false;
    CTextPosition position;
    position.line = params.at("position").at("line").get<std::size_t>();
    position.character = params.at("position").at("character").get<std::size_t>();
    request->offset = request->open->text.offsetAt(position, m_encoding);
    // The request holds a scan of its own. Definition lookups call scanOf again and again, which
    // could drop a shared one while the request still refers to its entries.
    request->scan = CDescriptionScan::scan(request->open->text.text(), request->description->compact);
    request->entry = request->scan.entryAt(request->offset);
    return request->entry >= 0;
}

json CLanguageServer::rangeIn(const CTextDocument &text, std::size_t begin, std::size_t end) const
{
    const CTextPosition start = text.positionAt(begin, m_encoding);
    // An end before begin is lifted to begin, so the range is empty and never runs backwards.
    const CTextPosition stop = text.positionAt(std::max(begin, end), m_encoding);
    return json{{"start", {{"line", start.line}, {"character", start.character}}},
                {"end", {{"line", stop.line}, {"character", stop.character}}}};
}

json CLanguageServer::range(const std::string &path, std::size_t begin, std::size_t end)
{
    const Document *open = document(path);
    if (open != NULL)
        return rangeIn(open->text, begin, end);
    return rangeIn(CTextDocument(textOf(path)), begin, end);
}

// Turns one finding into the protocol's form. text and scan must both come from the finding's
// file, and entryAt from that scan, as check prepares them once for all findings of the file.
json CLanguageServer::diagnosticOf(const CFinding &finding, const CTextDocument &text, const CDescriptionScan &scan,
                                   const std::map<std::size_t, int> &entryAt) const
{
    std::size_t begin = 0;
    if (finding.offset >= 0) {
        begin = static_cast<std::size_t>(finding.offset);
    } else {
        CTextPosition position;
        position.line = static_cast<std::size_t>(std::max(1, finding.line) - 1);
        position.character = static_cast<std::size_t>(std::max(1, finding.column) - 1);
        begin = text.offsetAt(position, PositionEncoding::Utf8);
    }
    // An offset past the end is pulled back to it, which keeps the reading below inside the text.
    begin = std::min(begin, text.text().size());
    std::size_t end = begin;
    // Only a finding placed exactly at the start of an entry is tied to it. The range is then the
    // entry's head, narrowed to the field or text the table names if the entry has one.
    const std::map<std::size_t, int>::const_iterator at = entryAt.find(begin);
    const int entry = at == entryAt.end() ? -1 : at->second;
    if (entry >= 0) {
        const CScanEntry &found = scan.entries()[entry];
        begin = found.begin;
        end = found.headEnd;
        for (const FindingPart &part : kFindingParts) {
            if (part.check != finding.check)
                continue;
            if (std::string(part.role) == "#text") {
                if (found.hasText) {
                    begin = found.textBegin;
                    end = found.textEnd;
                }
            } else if (const CEntryField *field = found.field(part.role)) {
                begin = field->begin;
                end = field->end;
            }
        }
    } else {
        // No entry begins there: the rest of the line.
        while (end < text.text().size() && text.text()[end] != '\n' && text.text()[end] != '\r')
            ++end;
    }
    return json{{"range", rangeIn(text, begin, end)},
                {"severity", finding.severity() == Error ? kSeverityError : kSeverityWarning},
                {"source", "hmicheck"},
                {"code", checkInfo(finding.check).name},
                {"message", finding.message}};
}

// Lists the named widgets and maps that come before offset in path, going through the
// description's files in their order. With files main, a, b and c, asking for b at offset 100
// gives all of a, then the entries of b that begin before 100, and nothing of c. The configuration
// is passed by. A path the description does not read gives an empty list.
std::vector<CLanguageServer::Definition> CLanguageServer::definitionsBefore(const Description &description,
                                                                            const std::string &path, std::size_t offset)
{
    std::vector<Definition> out;
    const bool pathRead =
        std::find(description.files.begin(), description.files.end(), path) != description.files.end();
    for (const std::string &file : description.files) {
        if (file == description.setting.path)
            continue;
        if (pathRead || file == path) {
            const bool here = file == path;
            const CDescriptionScan &scan = scanOf(file, description.compact);
            for (const CScanEntry &entry : scan.entries()) {
                // The break relies on entries being listed in the order in which they begin. An
                // entry starting exactly at offset is left out.
                if (here && entry.begin >= offset)
                    break;
                if (entry.kind != EntryKind::Widget && entry.kind != EntryKind::Map)
                    continue;
                const CEntryField *name = entry.field("name");
                if (name == NULL || trim(name->value).empty())
                    continue;
                Definition definition;
                // Kept as written, blanks included: referenceKey trims compact ids itself and
                // compares XML names byte for byte.
                definition.name = name->value;
                definition.className = entry.value("class");
                definition.path = file;
                definition.begin = entry.begin;
                definition.end = entry.end;
                definition.nameBegin = name->begin;
                definition.nameEnd = name->end;
                out.push_back(definition);
            }
            if (here)
                break;
        }
    }
    return out;
}

// Searches the whole description, not just what stands before the cursor. Several entries can
// speak of one object, so the first that gives a class wins, and one without a class is taken only
// when there is no other. The result points into m_allDefinitions, which the next call overwrites;
// use or copy it before then.
const CLanguageServer::Definition *CLanguageServer::firstDefinition(const Description &description,
                                                                    const std::string &name)
{
    std::vector<Definition> &all = m_allDefinitions;
    all = definitionsBefore(description, description.files.empty() ? std::string() : description.files.back(),
                            static_cast<std::size_t>(-1));
    // The last file's entries are all before an offset past its end.
    const std::string key = referenceKey(name, description.compact);
    for (const Definition &definition : all)
        if (referenceKey(definition.name, description.compact) == key && !definition.className.empty())
            return &definition;
    for (const Definition &definition : all)
        if (referenceKey(definition.name, description.compact) == key)
            return &definition;
    return NULL;
}

// Finds the class that decides which properties and children fit an entry. The surrounding
// widget's own class counts first; without one, the widget adds to an object made elsewhere and
// its name leads there through firstDefinition. The result is "" outside any widget or when no
// class is known. A call can overwrite m_allDefinitions.
std::string CLanguageServer::classOfEntry(const Description &description, const std::string &path,
                                          const CDescriptionScan &scan, int entry)
{
    (void)path;
    const int widget = scan.widgetOf(entry);
    if (widget < 0)
        return "";
    const std::string className = trim(scan.entries()[widget].value("class"));
    if (!className.empty())
        return className;
    const Definition *made = firstDefinition(description, scan.entries()[widget].value("name"));
    return made != NULL ? made->className : std::string();
}

// Empty as long as no check has read a .pak file.
std::string CLanguageServer::packPath(const Description &description) const
{
    return description.imagePacket;
}

std::map<int, std::string> CLanguageServer::imageNumbers(const Description &description)
{
    // The first entry, in name order, whose file name without folders and
    // extension is the number.
    std::map<int, std::string> numbers;
    for (const std::string &entry : m_packs.entryNames(packPath(description))) {
        // Folders go first, so a dot in a folder's name does no harm to the search for the
        // extension: "img\012.png" becomes "012.png" and then "012".
        std::string base =
            entry.substr(entry.find_last_of("\\/") == std::string::npos ? 0 : entry.find_last_of("\\/") + 1);
        const std::size_t dot = base.rfind('.');
        if (dot != std::string::npos)
            base.erase(dot);
        // Six digits at most keep the number well inside what atoi can return.
        if (base.empty() || base.size() > 6 ||
            !std::all_of(base.begin(), base.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        const int number = std::atoi(base.c_str());
        // The test for a number already there keeps the first entry: of "007.tga" and "7.png" the
        // first one stands for 7. Numbers above 200 are not listed.
        if (number <= 200 && numbers.count(number) == 0)
            numbers[number] = entry;
    }
    return numbers;
}

// Finds out where the cursor stands and offers what fits there. The cases are tried in turn: a
// tag's name, a field's value, a property's text, a connection's text, and last the space between
// attributes; the first four return by themselves. All share one counter for the sort text, so the
// client shows items in the order they were added. No fitting place gives an empty list.
json CLanguageServer::completion(const json &params)
{
    json items = json::array();
    PositionRequest request;
    if (!positionRequest(params, &request))
        return items;
    const std::string &path = request.path;
    const Document *open = request.open;
    Description *description = request.description;
    const std::size_t offset = request.offset;
    const std::string &text = open->text.text();
    const bool compact = description->compact;
    const FileRole role = roleOf(*description, path);
    const CDescriptionScan &scan = request.scan;
    const int at = request.entry;
    const CScanEntry &entry = scan.entries()[at];
    // The part of the tag's name before the cursor. After "wi" only tags that begin with "wi" are
    // offered.
    const std::string typed = offset >= entry.tagBegin ? text.substr(entry.tagBegin, offset - entry.tagBegin) : "";

    // Where the cursor stands: a tag's name, a field's value, an entry's
    // text, or between attributes.
    const CEntryField *inField = NULL;
    // Both ends of a value count as inside it, so an empty value can be completed too. A field
    // whose value does not start behind its name is passed by.
    for (const CEntryField &field : entry.fields)
        if (field.begin <= offset && offset <= field.end && field.begin > field.nameBegin)
            inField = &field;
    const bool inTag = offset >= entry.tagBegin && offset <= entry.tagEnd;
    const bool inText = entry.hasText && entry.textBegin <= offset && offset <= entry.textEnd;

    auto add = [&items](json item) { items.push_back(std::move(item)); };
    int order = 0;
    // Offers the objects made before the given offset, each one once. Equality goes by
    // referenceKey, so in compact text "07" and "7" are one object, listed with the spelling that
    // came first.
    auto names = [&](std::size_t before) {
        std::set<std::string> seen;
        for (const Definition &definition : definitionsBefore(*description, path, before))
            if (seen.insert(referenceKey(definition.name, compact)).second)
                add(completionItem(trim(definition.name), kCompletionReference, definition.className, order++));
    };
    // Offers the signals or channels of an object. Its class comes from the first earlier
    // definition that states one; later ones are ignored, and a class unknown to the tables offers
    // nothing.
    auto members = [&](const std::string &objectName, std::size_t before,
                       int wanted /* 0 signal, 1 channel, -1 both */) {
        std::string className;
        const std::string key = referenceKey(trim(objectName), compact);
        for (const Definition &definition : definitionsBefore(*description, path, before))
            if (referenceKey(definition.name, compact) == key && !definition.className.empty() && className.empty())
                className = definition.className;
        const CClassInfo *info = m_classes.classInfo(className);
        if (info == NULL)
            return;
        for (const CMemberInfo &member : info->members) {
            const int kind = member.channel ? 1 : 0;
            if (wanted >= 0 && wanted != kind)
                continue;
            // The loader puts the kind's digit before the text: connect
            // gets it so.
            add(completionItem(member.signature, kCompletionEvent,
                               std::string(member.channel ? "channel" : "signal") + " of " + member.owner + ": " +
                                   std::to_string(kind) + member.signature,
                               order++));
        }
    };

    // The first three parts of a compact connection are kept out here, so that a cursor on them
    // goes on to the connection case below instead of getting element names.
    if (inTag && !inField && !(entry.kind == EntryKind::ConnectionPart && compact && entry.position < 3)) {
        // Element names that fit where the entry stands.
        const EntryKind inside = entry.parent < 0 ? EntryKind::Other : scan.entries()[entry.parent].kind;
        std::vector<std::string> tags;
        // In compact text the file's role picks the names for entries at the top. A flash form is
        // offered "w" but no "con", just as its XML form gets no "connection".
        if (compact) {
            if (entry.parent < 0 && entry.kind != EntryKind::ConnectionPart) {
                if (role == FileRole::Configuration)
                    tags = {"imagepacket", "flashpacket", "flash", "file"};
                else
                    tags =
                        role == FileRole::Flash ? std::vector<std::string>{"w"} : std::vector<std::string>{"w", "con"};
            }
        } else if (inside == EntryKind::Root) {
            if (role == FileRole::Configuration)
                tags = {"imagepacket", "flash", "file"};
            else
                tags = role == FileRole::Flash ? std::vector<std::string>{"widget"}
                                               : std::vector<std::string>{"widget", "connection"};
        } else if (inside == EntryKind::Connection) {
            // The four parts stand in this fixed order, and position tells which one is being
            // written. The last may be a signal as well as a channel, so both names are offered
            // there.
            static const char *const parts[] = {"from", "signal", "to", "channel"};
            if (entry.position >= 0 && entry.position < 4)
                tags.push_back(parts[entry.position]);
            if (entry.position == 3)
                tags.push_back("signal");
        }
        // The fourth compact part has two tags of its own, "ch" for a channel and "si" for a
        // signal, and these replace any list made above.
        if (compact && entry.kind == EntryKind::ConnectionPart && entry.position == 3)
            tags = {"ch", "si"};
        if (entry.parent >= 0 && (inside == EntryKind::Widget || inside == EntryKind::ChildBlock)) {
            // Some children fit only one class, such as "page" in a CTabControl. The class is that
            // of the parent entry, found through the object's name if the entry states none.
            const std::string className = classOfEntry(*description, path, scan, entry.parent);
            for (const ChildTag &child : kChildTags)
                if (child.inside == inside && (child.forClass[0] == '\0' || className == child.forClass))
                    tags.push_back(compact ? child.compact : child.xml);
        }
        for (const std::string &tag : tags)
            if (tag.compare(0, typed.size(), typed) == 0 || typed.empty())
                add(completionItem(tag, kCompletionKeyword, "", order++));
        return items;
    }

    // Entry kind and role decide together what a value can be. A field with no case of its own,
    // such as the name of a new widget, gets an empty list.
    if (inField) {
        const std::string &fieldRole = inField->role;
        if ((entry.kind == EntryKind::Widget || entry.kind == EntryKind::Map) && fieldRole == "class") {
            for (const std::string &name : m_classes.classNames()) {
                const CClassInfo *info = m_classes.classInfo(name);
                // The base classes start at index 1. Two of them, A and B, read "class, derived
                // from A, B".
                std::string chain;
                if (info != NULL)
                    for (std::size_t k = 1; k < info->chain.size(); ++k)
                        chain += (k == 1 ? "" : ", ") + info->chain[k];
                add(completionItem(name, kCompletionClass, chain.empty() ? "class" : "class, derived from " + chain,
                                   order++));
            }
        } else if (isReferenceRole(entry.kind, fieldRole)) {
            // The limit is the start of the surrounding widget, not the cursor, so that widget's
            // own entry is not offered as its parent or part.
            names(scan.widgetOf(at) >= 0 ? scan.entries()[scan.widgetOf(at)].begin : entry.begin);
        } else if (fieldRole == "active") {
            // The active field of an XML widget knows three spellings, any other just "1".
            const std::vector<std::string> values = entry.kind == EntryKind::Widget && !compact
                                                        ? std::vector<std::string>{"1", "true", "TRUE"}
                                                        : std::vector<std::string>{"1"};
            for (const std::string &value : values)
                add(completionItem(value, kCompletionValue, "counts as active", order++));
        } else if (entry.kind == EntryKind::Property && fieldRole == "name") {
            // A property in a child block belongs to the child's class, which follows from the
            // widget's class and the block's position. Any other property belongs to the widget's
            // class itself.
            const CClassInfo *info = NULL;
            const int parent = entry.parent;
            if (parent >= 0 && scan.entries()[parent].kind == EntryKind::ChildBlock)
                info = m_classes.classInfo(m_classes.childClass(classOfEntry(*description, path, scan, parent),
                                                                scan.entries()[parent].position));
            else
                info = m_classes.classInfo(classOfEntry(*description, path, scan, at));
            if (info != NULL)
                for (const CPropertyInfo &property : info->properties) {
                    // The type as descriptions write it. When there is no such form this is empty,
                    // and the declared type is shown in its place.
                    const std::string type = descriptionTypeOf(property.declaredType);
                    add(completionItem(property.name, kCompletionProperty,
                                       (type.empty() ? property.declaredType : type) + " (" + property.declaredType +
                                           ", declared by " + property.owner + ")",
                                       order++));
                }
        } else if (entry.kind == EntryKind::Property && fieldRole == "type") {
            std::string wanted;
            const CClassInfo *info = m_classes.classInfo(classOfEntry(*description, path, scan, at));
            if (info != NULL)
                for (const CPropertyInfo &property : info->properties)
                    if (property.name == entry.value("name"))
                        wanted = descriptionTypeOf(property.declaredType);
            for (const std::string &type : descriptionTypeNames()) {
                // The type the property was declared with gets order 0 and is preselected; the
                // others count from 1 because order is raised before use. So it leads the list
                // wherever it stands among the names.
                json item = completionItem(type, kCompletionValue, type == wanted ? "the property's type" : "",
                                           type == wanted ? 0 : ++order);
                if (type == wanted)
                    item["preselect"] = true;
                add(item);
            }
        }
        return items;
    }

    if (inText && entry.kind == EntryKind::Property) {
        std::string type = trim(entry.value("type"));
        // An entry without a type takes the one its property was declared with, looked up through
        // the widget's class.
        if (type.empty()) {
            const CClassInfo *info = m_classes.classInfo(classOfEntry(*description, path, scan, at));
            if (info != NULL)
                for (const CPropertyInfo &property : info->properties)
                    if (property.name == entry.value("name"))
                        type = descriptionTypeOf(property.declaredType);
        }
        if (type == "image") {
            // Compact text names an image by its number, with the packet's entry shown beside it;
            // XML gives the entry's name itself.
            if (compact) {
                for (const auto &number : imageNumbers(*description))
                    add(completionItem(std::to_string(number.first), kCompletionValue, number.second, order++));
            } else {
                for (const std::string &name : m_packs.entryNames(packPath(*description)))
                    add(completionItem(name, kCompletionValue, "image in the packet", order++));
            }
        } else if (type == "bool") {
            for (const char *value : {"true", "false"})
                add(completionItem(value, kCompletionValue, "bool", order++));
        } else if (type == "color") {
            add(completionItem("#RRGGBB", kCompletionValue, "color, e.g. " + exampleValueOf(type), order++));
            // The label is only a pattern, so a real value is inserted instead. back() is the item
            // just added, which is why this has to follow its add directly.
            items.back()["insertText"] = exampleValueOf(type);
            add(completionItem("#RRGGBBAA", kCompletionValue, "color with alpha, e.g. " + exampleValueOf(type) + "ff",
                               order++));
            items.back()["insertText"] = exampleValueOf(type) + "ff";
        } else if (type == "rect") {
            add(completionItem("x,y,width,height", kCompletionValue, "rect, e.g. " + exampleValueOf(type), order++));
            items.back()["insertText"] = exampleValueOf(type);
        } else if (type == "font") {
            add(completionItem("size", kCompletionValue, "font of a pixel size 1 to 512, e.g. 16", order++));
            items.back()["insertText"] = "16";
            add(completionItem("size,bold", kCompletionValue, "bold font, e.g. " + exampleValueOf(type), order++));
            items.back()["insertText"] = exampleValueOf(type);
        }
        return items;
    }

    if (inText && entry.kind == EntryKind::ConnectionPart && entry.parent >= 0) {
        const CScanEntry &connection = scan.entries()[entry.parent];
        // Reads another part of the same connection, known by the shared parent and its place. A
        // part not written yet gives "".
        auto partText = [&](int place) {
            for (const CScanEntry &other : scan.entries())
                if (other.parent == entry.parent && other.kind == EntryKind::ConnectionPart && other.position == place)
                    return other.text;
            return std::string();
        };
        // Places 0 and 2 name objects, places 1 and 3 their members: the signal at 1 belongs to
        // the object at 0, the receiving member at 3 to the object at 2. Only objects made before
        // the connection begins are considered.
        if (entry.position == 0 || entry.position == 2) {
            names(connection.begin);
        } else if (entry.position == 1) {
            members(partText(0), connection.begin, 0);
        } else if (entry.position == 3) {
            // The tag says which kind of member is wanted; any other tag leaves both open.
            const int wanted = entry.tag == "signal" || entry.tag == "si"    ? 0
                               : entry.tag == "channel" || entry.tag == "ch" ? 1
                                                                             : -1;
            members(partText(2), connection.begin, wanted);
        }
        return items;
    }

    // A head that is not closed yet has no reliable end, so while one is being typed any cursor
    // behind the tag counts as between attributes.
    if (!compact && entry.begin < offset && offset > entry.tagEnd && (offset < entry.headEnd || !entry.headClosed)) {
        // Between attributes: the attributes the entry can still take.
        for (const EntryAttributes &attributes : kAttributes) {
            if (attributes.kind != entry.kind)
                continue;
            for (const char *name : attributes.names) {
                // The scan keeps a property's class attribute under the role "type". Without this
                // change of name, "class" would be offered again although it is already there.
                const char *held = entry.kind == EntryKind::Property && std::string(name) == "class" ? "type" : name;
                if (entry.field(held) == NULL)
                    add(completionItem(name, kCompletionProperty, "", order++));
            }
        }
    }
    return items;
}

// Has something to say about a property's name, a property's color or image value, and the class
// of a widget or map. shown stays empty everywhere else and the answer is null. begin and end are
// set along with it, as they mark the text the answer is about.
json CLanguageServer::hover(const json &params)
{
    PositionRequest request;
    if (!positionRequest(params, &request))
        return nullptr;
    const std::string &path = request.path;
    const Document *open = request.open;
    Description *description = request.description;
    const std::size_t offset = request.offset;
    const CDescriptionScan &scan = request.scan;
    const int at = request.entry;
    const CScanEntry &entry = scan.entries()[at];
    std::string shown;
    std::size_t begin = 0;
    std::size_t end = 0;
    const CEntryField *field = NULL;
    for (const CEntryField &f : entry.fields)
        if (f.begin <= offset && offset <= f.end)
            field = &f;
    if (entry.kind == EntryKind::Property && field != NULL && field->role == "name") {
        const int parent = entry.parent;
        // The same choice as in completion: inside a child block the child's class counts,
        // elsewhere the widget's.
        const CClassInfo *info =
            parent >= 0 && scan.entries()[parent].kind == EntryKind::ChildBlock
                ? m_classes.classInfo(m_classes.childClass(classOfEntry(*description, path, scan, parent),
                                                           scan.entries()[parent].position))
                : m_classes.classInfo(classOfEntry(*description, path, scan, at));
        if (info != NULL)
            for (const CPropertyInfo &property : info->properties)
                if (property.name == field->value) {
                    const std::string type = descriptionTypeOf(property.declaredType);
                    shown = "property `" + property.name + "` of type `" + property.declaredType + "`" +
                            (type.empty() || type == property.declaredType ? "" : " (written as `" + type + "`)") +
                            ", declared by `" + property.owner + "`";
                    break;
                }
        // Said only when the class is known. With an unknown class nothing can be told about its
        // properties, so there is no answer.
        if (shown.empty() && info != NULL)
            shown = "`" + info->name + "` has no property `" + field->value + "`";
        begin = field->begin;
        end = field->end;
    } else if (entry.kind == EntryKind::Property && entry.hasText && entry.textBegin <= offset &&
               offset <= entry.textEnd) {
        // Goes by the type written in the entry; an entry without one gets no hover on its value.
        const std::string type = trim(entry.value("type"));
        const std::string value = trim(entry.text);
        begin = entry.textBegin;
        end = entry.textEnd;
        if (type == "color") {
            CColor color;
            if (parseColor(value.c_str(), color))
                shown = "color `" + value + "`: red " + std::to_string(color.r) + ", green " + std::to_string(color.g) +
                        ", blue " + std::to_string(color.b) + ", alpha " + std::to_string(color.a);
            else
                shown = "`" + value + "` is no color: write #RRGGBB or #RRGGBBAA";
        } else if (type == "image") {
            // In compact text the number is turned into the name of the packet's entry first. A
            // number with no entry leaves the name empty.
            std::string name = entry.text;
            if (description->compact) {
                const std::map<int, std::string> numbers = imageNumbers(*description);
                const std::map<int, std::string>::const_iterator number = numbers.find(std::atoi(value.c_str()));
                name = number != numbers.end() ? number->second : std::string();
            }
            // An empty name skips the packet and keeps an empty result.
            const CImageEntryInfo image =
                name.empty() ? CImageEntryInfo() : m_packs.imageEntry(packPath(*description), name);
            if (!image.found)
                shown = "image `" + value + "` is not in the image packet";
            else if (!image.decoded)
                shown = "image `" + name + "`: " + std::to_string(image.bytes) + " bytes that decode to no image";
            else
                shown = "image `" + name + "`: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                        " pixels, " + std::to_string(image.bytes) + " bytes in the packet";
        }
    } else if ((entry.kind == EntryKind::Widget || entry.kind == EntryKind::Map) && field != NULL &&
               field->role == "class") {
        const CClassInfo *info = m_classes.classInfo(trim(field->value));
        if (info != NULL) {
            shown = "class `" + info->name + "`";
            for (std::size_t k = 1; k < info->chain.size(); ++k)
                shown += (k == 1 ? ", derived from `" : ", `") + info->chain[k] + "`";
        }
        begin = field->begin;
        end = field->end;
    }
    if (shown.empty())
        return nullptr;
    return json{{"contents", {{"kind", "markdown"}, {"value", shown}}}, {"range", rangeIn(open->text, begin, end)}};
}

// Leads from a name to the entry that makes the object. A widget's own name counts as well, since
// its entry may only add to an object that another entry made.
json CLanguageServer::definition(const json &params)
{
    PositionRequest request;
    if (!positionRequest(params, &request))
        return nullptr;
    Description *description = request.description;
    const std::size_t offset = request.offset;
    const CDescriptionScan &scan = request.scan;
    const int at = request.entry;
    const CScanEntry &entry = scan.entries()[at];
    std::string name;
    for (const CEntryField &field : entry.fields)
        if (field.begin <= offset && offset <= field.end &&
            (isReferenceRole(entry.kind, field.role) || (entry.kind == EntryKind::Widget && field.role == "name")))
            name = field.value;
    // Only the object parts of a connection can be followed; its signals and channels are not
    // looked up here.
    if (entry.kind == EntryKind::ConnectionPart && (entry.position == 0 || entry.position == 2) && entry.hasText &&
        entry.textBegin <= offset && offset <= entry.textEnd)
        name = trim(entry.text);
    if (trim(name).empty())
        return nullptr;
    const Definition *made = firstDefinition(*description, name);
    if (made == NULL)
        return nullptr;
    // made points into m_allDefinitions. range reads texts only and looks up no definitions, so
    // the pointer stays good through this line.
    return json{{"uri", uriFromPath(made->path)}, {"range", range(made->path, made->nameBegin, made->nameEnd)}};
}

// Builds the outline in two passes. The first gives each object, connection and file entry a node
// and hangs widgets under their parents; the second puts the children's symbols into their
// parents'. Nodes refer to each other by index, because the vector moves its elements as it grows.
json CLanguageServer::documentSymbols(const json &params)
{
    json symbols = json::array();
    const std::string path = pathFromUri(params.at("textDocument").at("uri").get<std::string>());
    const Document *open = document(path);
    Description *description = ownerOf(path);
    if (open == NULL || description == NULL)
        return symbols;
    const bool compact = description->compact;
    const CDescriptionScan scan = CDescriptionScan::scan(open->text.text(), compact);
    // Each object under the symbol of its parent's first entry in this
    // file; a form, or an object whose parent is elsewhere, at the top.
    struct Node {
        json symbol;
        std::vector<int> children;
        // Cleared when a parent takes the node; only nodes that keep it are listed in the answer
        // directly.
        bool top = true;
    };
    std::vector<Node> nodes;
    // Leads from a widget's key to its first node. insert does not replace a key, so later entries
    // for the same object leave it alone.
    std::map<std::string, int> firstNode;
    for (const CScanEntry &entry : scan.entries()) {
        Node node;
        // The tag is selected unless the entry has a name field, which then takes its place.
        std::size_t selectBegin = entry.tagBegin;
        std::size_t selectEnd = entry.tagEnd;
        std::string name;
        std::string detail;
        int kind = kSymbolObject;
        if (entry.kind == EntryKind::Widget || entry.kind == EntryKind::Map) {
            const CEntryField *field = entry.field("name");
            name = field != NULL ? trim(field->value) : "";
            if (field != NULL) {
                selectBegin = field->begin;
                selectEnd = field->end;
            }
            detail = trim(entry.value("class"));
            if (entry.kind == EntryKind::Widget && trim(entry.value("parent")).empty())
                kind = kSymbolModule;
        } else if (entry.kind == EntryKind::Connection) {
            std::string parts[4];
            // entry carries no index in this loop, so a part's parent is compared by address,
            // which works because both come from the same list.
            for (const CScanEntry &part : scan.entries())
                if (part.kind == EntryKind::ConnectionPart && &scan.entries()[part.parent] == &entry &&
                    part.position >= 0 && part.position < 4)
                    parts[part.position] = trim(part.text);
            // The parts btn, clicked(), panel and show() read "btn.clicked() -> panel.show()". A
            // missing part leaves its place empty.
            name = parts[0] + "." + parts[1] + " -> " + parts[2] + "." + parts[3];
            kind = kSymbolEvent;
        } else if (entry.kind == EntryKind::ImagePacket || entry.kind == EntryKind::FlashPacket ||
                   entry.kind == EntryKind::Flash || entry.kind == EntryKind::File) {
            name = entry.value("name");
            detail = entry.tag;
            kind = kSymbolFile;
            if (const CEntryField *field = entry.field("name")) {
                selectBegin = field->begin;
                selectEnd = field->end;
            }
        } else {
            continue;
        }
        // The protocol does not allow a symbol with an empty name.
        if (name.empty())
            name = "(unnamed)";
        // The protocol wants the selection inside the range, so its end is held between its own
        // start and the end of the entry.
        node.symbol = json{{"name", name},
                           {"kind", kind},
                           {"range", rangeIn(open->text, entry.begin, entry.end)},
                           {"selectionRange",
                            rangeIn(open->text, selectBegin, std::min(std::max(selectBegin, selectEnd), entry.end))}};
        if (!detail.empty())
            node.symbol["detail"] = detail;
        const int index = static_cast<int>(nodes.size());
        if (entry.kind == EntryKind::Widget) {
            // Looked up before the widget itself is put in, so a parent always has a smaller index
            // and a widget naming itself cannot become its own child.
            const std::map<std::string, int>::const_iterator parent =
                firstNode.find(referenceKey(entry.value("parent"), compact));
            // The test for an empty parent is needed because unnamed widgets are kept under an
            // empty key and would otherwise collect every form.
            if (!trim(entry.value("parent")).empty() && parent != firstNode.end()) {
                nodes[parent->second].children.push_back(index);
                node.top = false;
            }
            firstNode.insert(std::make_pair(referenceKey(entry.value("name"), compact), index));
        }
        nodes.push_back(node);
    }
    // Children were always made after their parents: fill from the last.
    for (std::size_t k = nodes.size(); k-- > 0;) {
        // Symbols are copied into their parents, so a child has to be complete first. With a, its
        // child b and b's child c as nodes 0, 1 and 2, b takes c before a takes b; from the front,
        // a would copy b without c.
        json children = json::array();
        for (int child : nodes[k].children)
            children.push_back(nodes[child].symbol);
        if (!children.empty())
            nodes[k].symbol["children"] = children;
    }
    for (const Node &node : nodes)
        if (node.top)
            symbols.push_back(node.symbol);
    return symbols;
}

} // namespace ZT
