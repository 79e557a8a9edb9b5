#ifndef HMILSP_LANGUAGESERVER_H
#define HMILSP_LANGUAGESERVER_H

#include "tools/hmilsp/classcatalog.h"
#include "tools/hmilsp/descriptionscan.h"
#include "tools/hmilsp/packcatalog.h"
#include "tools/hmilsp/textdocument.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZT {

struct CFinding;

// A description the server checks: its configuration file, its syntax and
// the folder the application runs in (packets and compact files are found
// below it, as the loader finds them).
struct CConfigurationSetting {
    std::string path;
    int compact = -1;   // -1: by the file (".xml" is XML, anything else compact text)
    std::string folder; // "": found from the configuration's place
};

// What the program hands the server: the user's own settings. Libraries
// are loaded by the program before the server starts; nothing the server
// hears from the client or reads from a workspace loads code.
struct CServerOptions {
    std::vector<CConfigurationSetting> configurations;
};

// The language server without its streams: handle() takes one message and
// gives what to send back (answers, then the diagnostics the message made
// due, when it changed a document). Drives every feature in process, as
// the tests do; the program only adds the framing.
class CLanguageServer
{
public:
    explicit CLanguageServer(CServerOptions options = CServerOptions());

    std::vector<nlohmann::json> handle(const nlohmann::json &message);
    // A body as it arrived: one that does not parse is answered with a
    // parse error.
    std::vector<nlohmann::json> handleText(const std::string &body);

    // exit was heard; its status (0 after shutdown, 1 without).
    bool exited() const { return m_exited; }
    int exitStatus() const { return m_shutdown ? 0 : 1; }

    // What the server holds, for tests of a long run: open documents,
    // their bytes, and the descriptions it knows.
    std::size_t openDocumentCount() const { return m_documents.size(); }
    std::size_t heldBytes() const;
    std::size_t descriptionCount() const { return m_descriptions.size(); }

private:
    struct Document {
        std::string uri;
        std::string path;
        long long version = 0;
        CTextDocument text;
    };
    struct Definition {
        std::string name;
        std::string className;
        std::string path;
        std::size_t begin = 0; // the entry
        std::size_t end = 0;
        std::size_t nameBegin = 0;
        std::size_t nameEnd = 0;
    };
    enum class FileRole { Configuration, Flash, Form };
    struct Description {
        CConfigurationSetting setting; // path and folder resolved
        bool compact = false;
        bool fromSettings = false;
        bool checked = false;
        bool dirty = true;
        bool fresh = false;             // checked since its diagnostics were last published
        std::vector<std::string> files; // description files read, in reading order
        std::string imagePacket;        // the first packet, "" when none
        std::map<std::string, std::vector<nlohmann::json>> diagnostics; // by path
    };

    // Requests and notifications.
    nlohmann::json initialize(const nlohmann::json &params);
    void didOpen(const nlohmann::json &params);
    void didChange(const nlohmann::json &params);
    void didClose(const nlohmann::json &params);
    void changeConfiguration(const nlohmann::json &settings, bool fromInitialize);
    nlohmann::json completion(const nlohmann::json &params);
    nlohmann::json hover(const nlohmann::json &params);
    nlohmann::json definition(const nlohmann::json &params);
    nlohmann::json documentSymbols(const nlohmann::json &params);

    // Descriptions.
    void rebuildDescriptions();
    void discover();
    std::string runFolderFor(const std::string &configuration, bool compact, const std::string &text) const;
    void check(Description &description);
    void ensureChecked();
    Description *ownerOf(const std::string &path);
    FileRole roleOf(const Description &description, const std::string &path) const;
    void markDirty(const std::string &path);
    // Checks what changed and gives the diagnostics to publish.
    void publishDue(std::vector<nlohmann::json> &out);

    // Texts: the editor's when the file is open, else the disk's.
    const Document *document(const std::string &path) const;
    std::string textOf(const std::string &path) const;
    const CDescriptionScan &scanOf(const std::string &path, bool compact);

    // Positions.
    // What a request at a place of a file names: the file open in the
    // editor, the description it belongs to, the byte offset, the file's
    // entries and the one the offset stands in.
    struct PositionRequest {
        std::string path;
        const Document *open = NULL;
        Description *description = NULL;
        std::size_t offset = 0;
        CDescriptionScan scan;
        int entry = -1;
    };
    // False when the file is not open, belongs to no description or the
    // offset stands in no entry.
    bool positionRequest(const nlohmann::json &params, PositionRequest *request);
    nlohmann::json range(const std::string &path, std::size_t begin, std::size_t end);
    nlohmann::json rangeIn(const CTextDocument &text, std::size_t begin, std::size_t end) const;
    nlohmann::json diagnosticOf(const CFinding &finding, const CTextDocument &text, const CDescriptionScan &scan,
                                const std::map<std::size_t, int> &entryAt) const;

    // What the description defines before a place.
    std::vector<Definition> definitionsBefore(const Description &description, const std::string &path,
                                              std::size_t offset);
    const Definition *firstDefinition(const Description &description, const std::string &name);
    std::string classOfEntry(const Description &description, const std::string &path, const CDescriptionScan &scan,
                             int entry);
    std::string packPath(const Description &description) const;
    std::map<int, std::string> imageNumbers(const Description &description);

    bool m_initialized = false;
    bool m_shutdown = false;
    bool m_exited = false;
    PositionEncoding m_encoding = PositionEncoding::Utf16;
    CServerOptions m_options;
    std::vector<CConfigurationSetting> m_clientConfigurations;
    std::vector<std::string> m_workspaceFolders;
    std::map<std::string, Document> m_documents; // by path
    std::vector<Description> m_descriptions;
    std::map<std::string, std::vector<nlohmann::json>> m_published; // what each file shows, when not nothing
    CClassCatalog m_classes;
    CPackCatalog m_packs;
    struct HeldScan {
        std::string text;
        CDescriptionScan scan;
    };
    std::map<std::string, HeldScan> m_scans; // by path; bounded
    std::vector<Definition> m_allDefinitions;
};

} // namespace ZT

#endif
