/*
 * Builds one model of widgets, properties and connections in memory and writes it as XML or
 * compact text. makeDescription fills the two shared vectors form by form through addForm, and
 * each file keeps only indexes into them, so widgets and connections must keep their places once a
 * file lists them. The text builders follow those indexes and return strings, which
 * writeDescription and writeCompactDescription put on disk. The compact path first checks that the
 * texts fit the reader's fields.
 */
#include "bench/formloom/benchdescription.h"

#include "platform/basalt/ztvariant.h"
#include "src/navi/formloom/compacttext.h"

#include <cstdio>
#include <fstream>

namespace flbench {

namespace {

// Four files of five forms give 20 forms, and at 50 widgets each 1000 widgets, the most that
// cutField lets through.
const int kFileCount = 4;
const int kFormsPerFile = 5;
// One panel and its 49 widgets: 25 buttons, 12 labels, 12 panels.
const int kWidgetsPerForm = 50;

// Pads to four digits, so 7 becomes w0007 and text order equals number order up to 9999. Even the
// longest int, with the w and the closing null, takes only 13 of the 16 bytes.
std::string widgetName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "w%04d", index);
    return name;
}

PropertySpec property(const char *name, const char *typeName, ZT::zt_int32 typeId, const std::string &value)
{
    return PropertySpec{name, typeName, typeId, value};
}

// Five properties each, of every plain kind the descriptions use.
void addGeometry(WidgetSpec &widget, int x, int y, int width, int height)
{
    widget.properties.push_back(property("x", "int", ZT::CZTVariant::Int32, std::to_string(x)));
    widget.properties.push_back(property("y", "int", ZT::CZTVariant::Int32, std::to_string(y)));
    widget.properties.push_back(property("width", "zt_uint16", ZT::CZTVariant::UInt16, std::to_string(width)));
    widget.properties.push_back(property("height", "zt_uint16", ZT::CZTVariant::UInt16, std::to_string(height)));
}

// Appends one panel, its 49 children and their 25 connections. Indexes are description-wide and
// count from top, the size before the panel is added. The panel goes in first, so a parent's index
// is lower than its children's, as buildFile in floorload.cpp needs. Only form 0 is active.
void addForm(Description &description, int form)
{
    const int top = static_cast<int>(description.widgets.size());
    WidgetSpec panel{widgetName(top), "CPanel", -1, form == 0, {}};
    addGeometry(panel, 0, 0, 800, 480);
    panel.properties.push_back(property("enabled", "bool", ZT::CZTVariant::Bool, "true"));
    description.widgets.push_back(panel);

    // Child j: even ones are buttons, j % 4 == 1 labels, j % 4 == 3 panels.
    // A label lies in the panel two before it, so the tree has three levels.
    for (int j = 0; j < kWidgetsPerForm - 1; ++j) {
        const int index = top + 1 + j;
        WidgetSpec widget{widgetName(index), "", top, false, {}};
        // The children take grid cells, seven to a row: j = 10 gives x 330, y 60, width 101 and
        // height 50. The largest x is 660 and the largest y 360.
        addGeometry(widget, (j % 7) * 110, (j / 7) * 60, 100 + j % 3, 50 + j % 5);
        if (j % 2 == 0) {
            widget.className = (j / 2) % 2 == 0 ? "CButton" : "CMenuButton";
            widget.properties.push_back(
                property("title", "string", ZT::CZTVariant::String, "Button " + std::to_string(index)));
        } else if (j % 4 == 1) {
            widget.className = "CLabel";
            // Label 5 goes into child 3, a panel already appended. Label 1 has no panel child
            // before it and stays on the form.
            if (j >= 5)
                widget.parent = index - 2;
            widget.properties.push_back(
                property("title", "string", ZT::CZTVariant::String, "Label " + std::to_string(index)));
        } else {
            widget.className = "CPanel";
            widget.properties.push_back(
                property("enabled", "bool", ZT::CZTVariant::Bool, j % 8 == 3 ? "true" : "false"));
        }
        description.widgets.push_back(widget);
    }

    // Each button's clicked() updates the next panel after it, or the form.
    for (int j = 0; j < kWidgetsPerForm - 1; j += 2) {
        // Buttons 0 and 2 both send to panel 3, buttons 4 and 6 to panel 7. Button 48 would need
        // child 51, past the last child 48, so its receiver is the form.
        const int next = j % 4 == 0 ? j + 3 : j + 1;
        const int receiver = next < kWidgetsPerForm - 1 ? top + 1 + next : top;
        description.connections.push_back(
            ConnectionSpec{top + 1 + j, receiver, "clicked()", "update()", "channel", "0clicked()", "1update()"});
    }
}

// The texts go in unescaped, so names and values must hold no quotes, ampersands or angle
// brackets.
void appendProperty(std::string &xml, const char *indent, const PropertySpec &p)
{
    xml += indent;
    xml += "<property class=\"" + p.typeName + "\" name=\"" + p.name + "\">" + p.value + "</property>\n";
}

} // namespace

std::size_t Description::propertyCount() const
{
    std::size_t count = 0;
    for (const WidgetSpec &widget : widgets)
        count += widget.properties.size();
    return count;
}

Description makeDescription()
{
    Description description;
    for (int f = 0; f < kFileCount; ++f) {
        FormFileSpec file;
        file.fileName = "forms" + std::to_string(f) + ".xml";
        file.compactFileName = "forms" + std::to_string(f) + ".txt";
        for (int form = 0; form < kFormsPerFile; ++form) {
            // The sizes before and after addForm bound what the form added. File 1, for example,
            // ends up with widgets 250 to 499 and connections 125 to 249.
            const int firstWidget = static_cast<int>(description.widgets.size());
            const int firstConnection = static_cast<int>(description.connections.size());
            addForm(description, f * kFormsPerFile + form);
            for (int w = firstWidget; w < static_cast<int>(description.widgets.size()); ++w)
                file.widgets.push_back(w);
            for (int c = firstConnection; c < static_cast<int>(description.connections.size()); ++c)
                file.connections.push_back(c);
        }
        description.files.push_back(file);
    }
    return description;
}

// The description comes by value, so the caller's stays as it was. The properties are kept
// whatever the class, so className must name a class that has them all if each is to be set.
Description withClass(Description description, const std::string &className)
{
    for (WidgetSpec &widget : description.widgets)
        widget.className = className;
    return description;
}

std::string configXml(const Description &description)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hmi>\n";
    for (const FormFileSpec &file : description.files)
        xml += "  <file name=\"" + file.fileName + "\"/>\n";
    xml += "</hmi>\n";
    return xml;
}

// Widgets come first, then connections, both in the file's index order. Parent, sender and
// receiver indexes are turned into widget names here, and a parent of -1 leaves the attribute out.
std::string formXml(const Description &description, const FormFileSpec &file)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<forms>\n";
    for (int index : file.widgets) {
        const WidgetSpec &widget = description.widgets[static_cast<std::size_t>(index)];
        xml += "  <widget name=\"" + widget.name + "\" class=\"" + widget.className + "\"";
        if (widget.parent >= 0)
            xml += " parent=\"" + description.widgets[static_cast<std::size_t>(widget.parent)].name + "\"";
        if (widget.active)
            xml += " active=\"true\"";
        xml += ">\n";
        for (const PropertySpec &p : widget.properties)
            appendProperty(xml, "    ", p);
        xml += "  </widget>\n";
    }
    for (int index : file.connections) {
        const ConnectionSpec &c = description.connections[static_cast<std::size_t>(index)];
        xml += "  <connection><from>" + description.widgets[static_cast<std::size_t>(c.sender)].name +
               "</from><signal>" + c.signal + "</signal><to>" +
               description.widgets[static_cast<std::size_t>(c.receiver)].name + "</to><" + c.memberKind + ">" +
               c.member + "</" + c.memberKind + "></connection>\n";
    }
    xml += "</forms>\n";
    return xml;
}

namespace {

// The flush brings a late write error to light before the result is read, which the stream's
// destructor could not report. A file that did not open gives false too. Binary mode keeps the
// file's size equal to text.size(), which the buffer checks below measure.
bool writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

bool writeDescription(const Description &description, const std::string &directory)
{
    if (!writeText(directory + "/" + kConfigName, configXml(description)))
        return false;
    for (const FormFileSpec &file : description.files) {
        if (!writeText(directory + "/" + file.fileName, formXml(description, file)))
            return false;
    }
    return true;
}

std::string compactConfig(const Description &description)
{
    std::string text = "<flash \"" + std::string(kCompactFlashName) + "\">\n";
    for (const FormFileSpec &file : description.files)
        text += "<file \"" + file.compactFileName + "\">\n";
    // The reader drops the last byte of the file: let it be this line break.
    return text;
}

// Uses indexes where formXml uses names: widget 1, the first button of form 0, is written with the
// quoted fields 1, CButton and 0. A form keeps its third field, empty, so the fields stay in the
// same positions.
std::string compactForm(const Description &description, const FormFileSpec &file)
{
    std::string text;
    for (int index : file.widgets) {
        const WidgetSpec &widget = description.widgets[static_cast<std::size_t>(index)];
        text += "<w \"" + std::to_string(index) + "\" \"" + widget.className + "\" \"";
        if (widget.parent >= 0)
            text += std::to_string(widget.parent);
        text += "\"";
        if (widget.active)
            text += " active=\"1\"";
        text += ">\n";
        for (const PropertySpec &p : widget.properties)
            text += "  <p \"" + p.name + "\" \"" + p.typeName + "\">" + p.compactText() + "</p>\n";
        text += "</w>\n";
    }
    for (int index : file.connections) {
        const ConnectionSpec &c = description.connections[static_cast<std::size_t>(index)];
        const char *tag = c.memberKind == "signal" ? "si" : "ch";
        text += "<con><from>" + std::to_string(c.sender) + "</from><signal>" + c.signal + "</signal><to>" +
                std::to_string(c.receiver) + "</to><" + tag + ">" + c.member + "</" + tag + "></con>\n";
    }
    return text;
}

namespace {

// The first field of the description the compact reader would cut, or an
// empty text.
std::string cutField(const Description &description)
{
    namespace CC = ZT::CompactCapacity;
    const auto over = [](const std::string &text, std::size_t capacity) { return text.size() > capacity; };
    if (over(kCompactFlashName, CC::kFileName))
        return kCompactFlashName;
    for (const FormFileSpec &file : description.files) {
        if (over(file.compactFileName, CC::kFileName))
            return file.compactFileName;
    }
    // makeDescription gives exactly 1000 widgets, ids 0 to 999, which passes; one more would need
    // a fourth digit.
    if (description.widgets.size() > 1000)
        return "more than 1000 widget ids";
    for (const WidgetSpec &widget : description.widgets) {
        if (over(widget.className, CC::kClassName))
            return widget.name + "'s class";
        for (const PropertySpec &p : widget.properties) {
            // Measures compactText, which compactForm writes, and not value: for an image the two
            // differ.
            if (over(p.name, CC::kPropertyName) || over(p.typeName, CC::kPropertyType) ||
                over(p.compactText(), CC::kPropertyValue))
                return widget.name + "." + p.name;
        }
    }
    for (const ConnectionSpec &c : description.connections) {
        if (over(c.signal, CC::kSignal) || over(c.member, CC::kMember))
            return "connection " + c.signal + " to " + c.member;
    }
    return std::string();
}

} // namespace

bool writeCompactDescription(const Description &description, const std::string &directory, std::string &problem)
{
    // An empty text from cutField means that everything fits, so problem also ends empty on
    // success. The fields are all checked before the first file is written.
    problem = cutField(description);
    if (!problem.empty()) {
        problem += " does not fit its field";
        return false;
    }
    const std::string config = compactConfig(description);
    // A configuration as long as the buffer is refused, while a form below may fill its buffer
    // exactly.
    if (config.size() >= ZT::CompactBuffer::kConfiguration) {
        problem = "the configuration does not fit its buffer";
        return false;
    }
    if (!writeText(directory + "/" + kCompactConfigName, config) ||
        !writeText(directory + "/" + kCompactFlashName, std::string())) {
        problem = "a file could not be written";
        return false;
    }
    for (const FormFileSpec &file : description.files) {
        // Each form is measured just before it is written, so one that is too large leaves the
        // configuration and the earlier forms on disk.
        const std::string form = compactForm(description, file);
        if (form.size() > ZT::CompactBuffer::kForm) {
            problem = file.compactFileName + " (" + std::to_string(form.size()) + " bytes) does not fit its buffer";
            return false;
        }
        if (!writeText(directory + "/" + file.compactFileName, form)) {
            problem = file.compactFileName + " could not be written";
            return false;
        }
    }
    return true;
}

} // namespace flbench
