#ifndef HMILSP_CLASSCATALOG_H
#define HMILSP_CLASSCATALOG_H

#include <map>
#include <string>
#include <vector>

namespace ZT {

struct CPropertyInfo {
    std::string name;
    std::string declaredType; // as the class declares it: "int", "CColor*"
    std::string owner;        // the class that declares it
};

struct CMemberInfo {
    std::string signature; // as the meta-object lists it: "clicked()"
    bool channel = false;  // a channel, else a signal
    std::string owner;
};

struct CClassInfo {
    std::string name;
    std::vector<std::string> chain; // the class, then its bases
    std::vector<CPropertyInfo> properties;
    std::vector<CMemberInfo> members;
};

// The classes a description can name: the class factory's producers, and
// what each one's meta-object says of its properties, signals and
// channels, learnt by making one object of the class and releasing it.
class CClassCatalog
{
public:
    std::vector<std::string> classNames() const;
    // NULL for a name no producer makes an object of.
    const CClassInfo *classInfo(const std::string &name);
    // The class of the child widget at position in the class's own list of
    // child widgets, "" when there is none.
    std::string childClass(const std::string &className, int position);
    // After a library was loaded: classes may have changed.
    void forget() { m_classes.clear(); }

private:
    std::map<std::string, CClassInfo> m_classes;
    std::map<std::string, bool> m_missing;
};

// The description's type name for a property's declared type ("color" for
// "CColor*", the declared name for the variant's own types), and an example
// value of it; "" for a type a description cannot give.
std::string descriptionTypeOf(const std::string &declaredType);
std::string exampleValueOf(const std::string &descriptionType);
// Every type name a property entry can carry: the variant's, then the
// resource manager's.
std::vector<std::string> descriptionTypeNames();

} // namespace ZT

#endif
