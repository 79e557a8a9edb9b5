/*
 * Builds a synthetic screen description in memory, then writes it as XML and, where it fits, as
 * compact text. makeScreens fills flat lists of widgets and connections, and form files refer to
 * both by position, so a widget's index must stay equal to its place in description.widgets.
 * writeScreens writes the XML first, then has writeCompactDescription do the compact forms, and
 * writes the compact configurations last. What a widget looks like follows from its index, so the
 * same count gives the same screens.
 */
#include "bench/formloom/screendescription.h"

#include "platform/basalt/ztvariant.h"
#include "platform/vitrine/resmanage.h"
#include "src/navi/formloom/compacttext.h"

#include <cstdio>
#include <fstream>

namespace flbench {

namespace {

// 49 children in seven columns make seven full rows. The last cell, 48, stands at x 4 + 6 * 112 =
// 676 and y 4 + 6 * 68 = 412, so its 108 by 64 end at 784 and 476, inside the 800 by 480 panel. A
// larger form or fewer columns would run over the bottom edge.
const int kWidgetsPerForm = 50;
const int kFormsPerFile = 5;
const int kColumns = 7;
// The image on every fifth widget: its entry in the packet, and the
// number compact text names it by.
const char *const kImageName = "icons\\10.png";
const char *const kImageNumber = "10";

// Zero padding keeps the names equally long up to index 99999: 42 gives w00042.
std::string widgetName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "w%05d", index);
    return name;
}

PropertySpec plain(const char *name, const char *typeName, ZT::zt_int32 typeId, const std::string &value)
{
    return PropertySpec{name, typeName, typeId, value};
}

// The type id is -1 because the resource type, in a field of its own, says what the value is.
// compactValue is for a value that compact text writes differently, as the image does.
PropertySpec resource(const char *name, const char *typeName, ZT::zt_int32 resourceType, const std::string &value,
                      const std::string &compactValue = std::string())
{
    return PropertySpec{name, typeName, -1, value, resourceType, compactValue};
}

// The masks keep each channel within two hex digits, which the eight bytes of text rely on. Index
// 10 with salt 1 gives 371 & 0xff = 0x73, 113 = 0x71 and 57 = 0x39, so #737139.
std::string colour(int index, int salt)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", (index * 37 + salt) & 0xff, (index * 11 + salt * 3) & 0xff,
                  (index * 5 + salt * 7) & 0xff);
    return text;
}

void addGeometry(WidgetSpec &widget, int x, int y, int width, int height)
{
    widget.properties.push_back(plain("x", "int", ZT::CZTVariant::Int32, std::to_string(x)));
    widget.properties.push_back(plain("y", "int", ZT::CZTVariant::Int32, std::to_string(y)));
    widget.properties.push_back(plain("width", "int", ZT::CZTVariant::Int32, std::to_string(width)));
    widget.properties.push_back(plain("height", "int", ZT::CZTVariant::Int32, std::to_string(height)));
}

// Font and image depend on the index in the whole description, not in the form: 20 gets both, 21
// neither. Panels do not pass through here, so 50 has no image although five divides it.
void addLook(WidgetSpec &widget, int index, const std::string &title)
{
    widget.properties.push_back(plain("title", "string", ZT::CZTVariant::String, title));
    widget.properties.push_back(resource("background", "color", ZT::CResManage::Color, colour(index, 1)));
    widget.properties.push_back(resource("textColor", "color", ZT::CResManage::Color, colour(index, 2)));
    if (index % 4 == 0)
        widget.properties.push_back(resource("font", "font", ZT::CResManage::Font, "20,bold"));
    if (index % 5 == 0)
        widget.properties.push_back(resource("image", "image", ZT::CResManage::Image, kImageName, kImageNumber));
}

} // namespace

FlashSpec exampleFlash()
{
    return FlashSpec{{"flash\\0.png", "flash\\1.png", "flash\\2.png", "flash\\3.png"}, 150, 800, 480};
}

// Each multiple of 50 starts a form, and every fifth form after the first a new file. With 260
// widgets, index 250 closes the file holding 0 to 249, and a second takes the last ten. A count of
// zero or less gives an empty description.
Description makeScreens(int widgetCount)
{
    Description description;
    FormFileSpec file;
    int forms = 0;
    for (int index = 0; index < widgetCount; ++index) {
        const int k = index % kWidgetsPerForm;
        if (k == 0) {
            // forms counts the forms begun before this one; the test against 0 keeps the first
            // panel from pushing an empty file.
            if (forms > 0 && forms % kFormsPerFile == 0) {
                description.files.push_back(file);
                file = FormFileSpec();
            }
            // Holds only for the first form of a file; later forms find widgets there and keep the
            // name.
            if (file.widgets.empty()) {
                const std::string base = "screens" + std::to_string(description.files.size());
                file.fileName = base + ".xml";
                file.compactFileName = base + ".txt";
            }
            ++forms;
        }
        // The panel's index, used as parent and as connection target: for index 73, k is 23 and
        // top is 50.
        const int top = index - k;
        WidgetSpec widget{widgetName(index), "", k == 0 ? -1 : top, index == 0, {}};
        if (k == 0) {
            widget.className = "CPanel";
            addGeometry(widget, 0, 0, 800, 480);
            widget.properties.push_back(resource("background", "color", ZT::CResManage::Color, colour(index, 0)));
        } else {
            // Cells leave out the panel. Index 60 has k 10 and cell 9, which is column 2 of row 1,
            // so x is 228 and y is 72.
            const int cell = k - 1;
            const int x = 4 + (cell % kColumns) * 112;
            const int y = 4 + (cell / kColumns) * 68;
            if (k % 2 == 1) {
                widget.className = "CButton";
                widget.properties.push_back(resource("rect", "rect", ZT::CResManage::Rect,
                                                     std::to_string(x) + "," + std::to_string(y) + ",108,64"));
                addLook(widget, index, "Button " + std::to_string(index));
            } else {
                widget.className = "CLabel";
                addGeometry(widget, x, y, 108, 64);
                addLook(widget, index, "Label " + std::to_string(index));
            }
        }
        file.widgets.push_back(index);
        description.widgets.push_back(widget);
        // The button at 1 of every ten updates its form.
        if (index % 10 == 1 && k % 2 == 1) {
            // Taken before the push, so it is the place the new connection will get. Both ends lie
            // in the current form and therefore in this file.
            file.connections.push_back(static_cast<int>(description.connections.size()));
            description.connections.push_back(
                ConnectionSpec{index, top, "clicked()", "update()", "channel", "0clicked()", "1update()"});
        }
    }
    // The loop pushes a file only when the next one begins, so the last is still held here, full
    // or not.
    if (!file.widgets.empty())
        description.files.push_back(file);
    return description;
}

namespace {

// Binary mode keeps the line breaks as they are, and the flush brings out write errors before the
// result is taken.
bool writeText(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string xmlConfig(const Description &description, const char *flashName)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hmi>\n  <imagepacket name=\"";
    xml += kPacketName;
    xml += "\"/>\n";
    if (flashName != nullptr)
        xml += "  <flash name=\"" + std::string(flashName) + "\"/>\n";
    for (const FormFileSpec &file : description.files)
        xml += "  <file name=\"" + file.fileName + "\"/>\n";
    xml += "</hmi>\n";
    return xml;
}

std::string xmlFlash(const FlashSpec &flash)
{
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hmi>\n  <widget name=\"flash\" class=\"CStartupFlash\">\n";
    for (const std::string &frame : flash.frames)
        xml += "    <property class=\"string\" name=\"images\">" + frame + "</property>\n";
    xml +=
        "    <property class=\"zt_uint16\" name=\"switchtime\">" + std::to_string(flash.switchtime) + "</property>\n";
    xml +=
        "    <property class=\"zt_uint16\" name=\"screenWidth\">" + std::to_string(flash.screenWidth) + "</property>\n";
    xml += "    <property class=\"zt_uint16\" name=\"screenHeight\">" + std::to_string(flash.screenHeight) +
           "</property>\n  </widget>\n</hmi>\n";
    return xml;
}

// Carries the same values as xmlFlash; a property added to one belongs in the other too, or the
// two formats no longer load the same flash.
std::string compactFlash(const FlashSpec &flash)
{
    std::string text = "<w \"0\" \"CStartupFlash\" \"\">\n";
    for (const std::string &frame : flash.frames)
        text += "  <p \"images\" \"string\">" + frame + "</p>\n";
    text += "  <p \"switchtime\" \"zt_uint16\">" + std::to_string(flash.switchtime) + "</p>\n";
    text += "  <p \"screenWidth\" \"zt_uint16\">" + std::to_string(flash.screenWidth) + "</p>\n";
    text += "  <p \"screenHeight\" \"zt_uint16\">" + std::to_string(flash.screenHeight) + "</p>\n</w>\n";
    return text;
}

// The compact configuration: the packets, the flash entry (which must
// stand before the form files for them to be read) and the files. The
// reader drops the file's last byte: let it be the last line break.
std::string compactConfigText(const Description &description, bool flashPacket, const char *flashName)
{
    std::string text = "<imagepacket \"" + std::string(kPacketName) + "\">\n";
    if (flashPacket)
        text += "<flashpacket \"" + std::string(kPacketName) + "\">\n";
    // Written in both variants, so flashName must not be null here, unlike in xmlConfig.
    text += "<flash \"" + std::string(flashName) + "\">\n";
    for (const FormFileSpec &file : description.files)
        text += "<file \"" + file.compactFileName + "\">\n";
    return text;
}

} // namespace

bool writeScreens(const Description &description, const FlashSpec &flash, const std::string &directory,
                  ScreenFiles &files, std::string &problem)
{
    problem.clear();
    files = ScreenFiles();
    files.xmlConfig = directory + "/config.xml";
    files.xmlFlashConfig = directory + "/config-flash.xml";
    files.xmlFlash = directory + "/intro.xml";
    bool written = writeText(files.xmlConfig, xmlConfig(description, nullptr)) &&
                   writeText(files.xmlFlashConfig, xmlConfig(description, "intro.xml")) &&
                   writeText(files.xmlFlash, xmlFlash(flash));
    // After a failure the remaining writes are skipped, so one test below covers them all.
    for (const FormFileSpec &file : description.files)
        written = written && writeText(directory + "/" + file.fileName, formXml(description, file));
    if (!written) {
        problem = "an XML file could not be written";
        return false;
    }
    // The compact forms and their checks against the reader's fields and
    // buffers; the configurations are then written anew with the packets.
    std::string compactProblem;
    // Not a failure of the whole: the XML files stand, files.compact stays false and the reason is
    // dropped. Callers must look at files.compact before they load compact text.
    if (!writeCompactDescription(description, directory, compactProblem))
        return true;
    files.compactConfig = "config.txt";
    files.compactFlashConfig = "config-flash.txt";
    const std::string plainConfig = compactConfigText(description, false, "empty.txt");
    const std::string flashConfig = compactConfigText(description, true, "intro.txt");
    // Testing the flash variant covers both: it has one line more, and empty.txt and intro.txt are
    // equally long. A text of exactly the buffer's size is refused as well.
    if (flashConfig.size() >= ZT::CompactBuffer::kConfiguration) {
        problem = "the compact configuration does not fit its buffer";
        return false;
    }
    if (!writeText(directory + "/" + files.compactConfig, plainConfig) ||
        !writeText(directory + "/" + files.compactFlashConfig, flashConfig) ||
        !writeText(directory + "/empty.txt", std::string()) ||
        !writeText(directory + "/intro.txt", compactFlash(flash))) {
        problem = "a compact file could not be written";
        return false;
    }
    // Set last, so that true means every compact file was written.
    files.compact = true;
    return true;
}

} // namespace flbench
