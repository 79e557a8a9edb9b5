#ifndef FORMLOOM_BENCH_BENCHDESCRIPTION_H
#define FORMLOOM_BENCH_BENCHDESCRIPTION_H

// The description both sides of the benchmark build: one model, written
// out as a configuration file and form files for the loader (in XML, and
// as compact text with each widget's index for its id), and walked
// directly by the floor.

#include "platform/basalt/global.h"

#include <cstddef>
#include <string>
#include <vector>

namespace flbench {

struct PropertySpec {
    std::string name;
    std::string typeName; // as the description writes it
    ZT::zt_int32 typeId;  // the same type as the code names it; -1 for a resource
    std::string value;
    // A value the image packet's resource manager makes (CResManage's type
    // id: an image or a special value), -1 for a plain one.
    ZT::zt_int32 resourceType = -1;
    // The value as compact text writes it when it differs (an image's
    // number instead of its entry name); empty otherwise.
    std::string compactValue = std::string();

    const std::string &compactText() const { return compactValue.empty() ? value : compactValue; }
};

struct WidgetSpec {
    std::string name;
    std::string className;
    int parent; // index into the widgets, -1 for a form
    bool active;
    std::vector<PropertySpec> properties;
};

struct ConnectionSpec {
    int sender;
    int receiver;
    std::string signal; // texts as the description writes them
    std::string member;
    std::string memberKind;     // "signal" or "channel"
    std::string signalArgument; // the texts CObject::connect takes
    std::string memberArgument;
};

struct FormFileSpec {
    std::string fileName;        // the XML form file
    std::string compactFileName; // its compact twin
    std::vector<int> widgets;    // in the order the file lists them
    std::vector<int> connections;
};

struct Description {
    std::vector<WidgetSpec> widgets;
    std::vector<ConnectionSpec> connections;
    std::vector<FormFileSpec> files;

    std::size_t propertyCount() const;
};

// The shape the benchmark is about: 1000 widgets in 20 forms of three
// levels, 5000 plain properties, 500 button-to-panel connections, in four
// form files. Names are numbered with leading zeros, so the loader's name
// order is the order of creation.
Description makeDescription();

// The same description with every widget of class className.
Description withClass(Description description, const std::string &className);

const char *const kConfigName = "config.xml";

std::string configXml(const Description &description);
std::string formXml(const Description &description, const FormFileSpec &file);

// Writes the configuration file and the form files into directory; false
// when a file cannot be written.
bool writeDescription(const Description &description, const std::string &directory);

// The compact twin: the configuration names an empty flash description,
// which must stand before the form files for them to be read. Widget i has
// the id i, so ids rise in file order as the compact reader needs.
const char *const kCompactConfigName = "config.txt";
const char *const kCompactFlashName = "flash.txt";

std::string compactConfig(const Description &description);
std::string compactForm(const Description &description, const FormFileSpec &file);

// Writes the compact files into directory, the directory the compact
// loader must then run in (it finds its files below the current one).
// False, with the reason in problem, when a field would be cut, a file
// would not fit its reader's buffer, or a file cannot be written.
bool writeCompactDescription(const Description &description, const std::string &directory, std::string &problem);

} // namespace flbench

#endif
