/*
 * Builds an XML Schema as one string, part from the class catalog and part from fixed text.
 * descriptionSchema first turns the catalog's classes and their properties into lists of names
 * with notes, then writes each list as an enumeration type, and last the fixed element structure
 * that refers to those types by name. An editor using the schema can thus offer the registered
 * names and show their notes.
 */
#include "tools/hmilsp/schemawriter.h"

#include "tools/hmilsp/classcatalog.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace ZT {

namespace {

// Serves attribute values and element text alike. Apostrophes may stay as they are because the
// attributes written here stand in double quotes.
std::string escaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// A simple type whose values are the names given, each with its note.
std::string enumeration(const char *typeName, const std::vector<std::pair<std::string, std::string>> &values)
{
    std::string out = "  <xs:simpleType name=\"" + std::string(typeName) +
                      "\">\n"
                      "    <xs:restriction base=\"xs:string\">\n";
    // With no values the restriction has no enumeration left and accepts every string.
    for (const auto &value : values) {
        out += "      <xs:enumeration value=\"" + escaped(value.first) + "\">";
        // An empty note leaves the annotation out, as for the type names.
        if (!value.second.empty())
            out += "<xs:annotation><xs:documentation>" + escaped(value.second) + "</xs:documentation></xs:annotation>";
        out += "</xs:enumeration>\n";
    }
    return out + "    </xs:restriction>\n  </xs:simpleType>\n";
}

// An optional attribute of free text: a schema type could not tell whether the button, panel or
// widget it names exists.
std::string reference(const char *name)
{
    return "      <xs:attribute name=\"" + std::string(name) + "\" type=\"xs:string\"/>\n";
}

} // namespace

std::string descriptionSchema(CClassCatalog &classes)
{
    std::vector<std::pair<std::string, std::string>> classNames;
    // Turns the catalog round, from properties by class to classes by property. The sorted
    // containers list each property once, with its owners in byte order, whatever order the
    // classes come in.
    std::map<std::string, std::set<std::string>> propertyOwners; // property -> classes that have it
    std::map<std::string, std::string> propertyTypes;
    for (const std::string &name : classes.classNames()) {
        const CClassInfo *info = classes.classInfo(name);
        std::string note = "class " + name;
        if (info != NULL) {
            // Starts at 1 because the note already opens with the class's own name. A chain of
            // Button, Widget, Object gives "class Button, derived from Widget, Object".
            for (std::size_t k = 1; k < info->chain.size(); ++k)
                note += (k == 1 ? ", derived from " : ", ") + info->chain[k];
            for (const CPropertyInfo &property : info->properties) {
                propertyOwners[property.name].insert(name);
                const std::string type = descriptionTypeOf(property.declaredType);
                // A declared type without a description type is shown under its declared name. One
                // type is kept per property name, that of the last class visited.
                propertyTypes[property.name] = type.empty() ? property.declaredType : type;
            }
        }
        // A class without info is still listed, with its name alone as the note.
        classNames.push_back({name, note});
    }
    std::vector<std::pair<std::string, std::string>> propertyNames;
    for (const auto &property : propertyOwners) {
        // The schema has a single list of property names for all classes, so it cannot refuse a
        // property on the wrong class; the note names the owners instead. A property of type int
        // in classes A and B reads "int, of A B".
        std::string note = propertyTypes[property.first] + ", of";
        for (const std::string &owner : property.second)
            note += " " + owner;
        propertyNames.push_back({property.first, note});
    }
    std::vector<std::pair<std::string, std::string>> typeNames;
    for (const std::string &type : descriptionTypeNames())
        typeNames.push_back({type, ""});

    // There is no target namespace and no default one. That is why the types below can be referred
    // to without a prefix and why descriptions need no namespace declaration; adding a target
    // namespace would break both.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!-- HMI descriptions (configuration, flash and form files), written by hmilsp from the\n"
                      "     classes registered when it ran. The loader never reads this file. -->\n"
                      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" elementFormDefault=\"unqualified\">\n";
    // These three names have to match the type attributes in the fixed text below.
    out += enumeration("className", classNames);
    out += enumeration("propertyName", propertyNames);
    out += enumeration("typeName", typeNames);
    // The widget type contains itself, so widgets nest to any depth, and its unbounded choice lets
    // children come in any order and number. A property's class and name are checked against the
    // lists, but its value is any string.
    out += "  <xs:simpleType name=\"activeValue\">\n"
           "    <xs:restriction base=\"xs:string\">\n"
           "      <xs:enumeration value=\"1\"/><xs:enumeration value=\"true\"/><xs:enumeration value=\"TRUE\"/>\n"
           "    </xs:restriction>\n"
           "  </xs:simpleType>\n"
           "  <xs:complexType name=\"named\">\n"
           "    <xs:attribute name=\"name\" type=\"xs:string\" use=\"required\"/>\n"
           "  </xs:complexType>\n"
           "  <xs:complexType name=\"property\">\n"
           "    <xs:simpleContent>\n"
           "      <xs:extension base=\"xs:string\">\n"
           "        <xs:attribute name=\"class\" type=\"typeName\" use=\"required\"/>\n"
           "        <xs:attribute name=\"name\" type=\"propertyName\" use=\"required\"/>\n"
           "      </xs:extension>\n"
           "    </xs:simpleContent>\n"
           "  </xs:complexType>\n"
           "  <xs:complexType name=\"widget\">\n"
           "    <xs:choice minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
           "      <xs:element name=\"property\" type=\"property\"/>\n"
           "      <xs:element name=\"widget\" type=\"widget\"/>\n"
           "      <xs:element name=\"content\" type=\"named\"/>\n"
           "      <xs:element name=\"button\" type=\"named\"/>\n"
           "      <xs:element name=\"page\">\n"
           "        <xs:complexType>\n";
    // The two extra spaces only indent the line for its deeper nesting.
    out += "  " + reference("button");
    out += "  " + reference("panel");
    // A page takes any string as active, while a widget's own active is limited to the three
    // values of activeValue.
    out += "        <xs:attribute name=\"active\" type=\"xs:string\"/>\n"
           "        </xs:complexType>\n"
           "      </xs:element>\n"
           "      <xs:element name=\"deco\">\n"
           "        <xs:complexType>\n";
    out += "  " + reference("panel");
    out += "  " + reference("widget");
    // A connection, unlike a widget, has a fixed order: from, signal, to, then either channel or a
    // second signal. Both signal elements have the same type, as XML Schema demands of equal names
    // in one content model. Only hmi is declared at the top level, so it is the one element a
    // valid document can start with.
    out += "        </xs:complexType>\n"
           "      </xs:element>\n"
           "      <xs:element name=\"map\">\n"
           "        <xs:complexType>\n"
           "          <xs:attribute name=\"name\" type=\"xs:string\" use=\"required\"/>\n"
           "          <xs:attribute name=\"class\" type=\"className\" use=\"required\"/>\n"
           "        </xs:complexType>\n"
           "      </xs:element>\n"
           "    </xs:choice>\n"
           "    <xs:attribute name=\"name\" type=\"xs:string\"/>\n"
           "    <xs:attribute name=\"class\" type=\"className\"/>\n"
           "    <xs:attribute name=\"parent\" type=\"xs:string\"/>\n"
           "    <xs:attribute name=\"active\" type=\"activeValue\"/>\n"
           "  </xs:complexType>\n"
           "  <xs:complexType name=\"connection\">\n"
           "    <xs:sequence>\n"
           "      <xs:element name=\"from\" type=\"xs:string\"/>\n"
           "      <xs:element name=\"signal\" type=\"xs:string\"/>\n"
           "      <xs:element name=\"to\" type=\"xs:string\"/>\n"
           "      <xs:choice>\n"
           "        <xs:element name=\"channel\" type=\"xs:string\"/>\n"
           "        <xs:element name=\"signal\" type=\"xs:string\"/>\n"
           "      </xs:choice>\n"
           "    </xs:sequence>\n"
           "  </xs:complexType>\n"
           "  <xs:element name=\"hmi\">\n"
           "    <xs:complexType>\n"
           "      <xs:choice minOccurs=\"0\" maxOccurs=\"unbounded\">\n"
           "        <xs:element name=\"imagepacket\" type=\"named\"/>\n"
           "        <xs:element name=\"flash\" type=\"named\"/>\n"
           "        <xs:element name=\"file\" type=\"named\"/>\n"
           "        <xs:element name=\"widget\" type=\"widget\"/>\n"
           "        <xs:element name=\"connection\" type=\"connection\"/>\n"
           "      </xs:choice>\n"
           "    </xs:complexType>\n"
           "  </xs:element>\n"
           "</xs:schema>\n";
    return out;
}

} // namespace ZT
