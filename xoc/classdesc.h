#ifndef XOC_CLASSDESC_H
#define XOC_CLASSDESC_H

#include "xoc/tokenrange.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xoc {

// The values are written into connection texts as one digit.
enum FunctionKind : std::int32_t {
    Signal = 0,
    Channel = 1,
};

struct CParamDesc {
    std::string type;
    std::string name;
    bool isReference = false;
};

struct CFunctionDesc {
    std::string name;
    std::int32_t kind = Signal;
    std::string returnType;
    std::vector<CParamDesc> params;
};

struct CPropertyDesc {
    std::string name;
    std::string type;
    std::string readAccessor;
    std::string writeAccessor;
};

// baseClassName of a class without a base list.
inline constexpr const char kNoBaseClass[] = "NULL";

struct CClassDesc {
    std::string className;
    std::string baseClassName;           // kNoBaseClass when the class has no base list
    std::vector<CFunctionDesc> functions; // signals first, then channels
    std::vector<CPropertyDesc> properties;
};

// Views into the scanner's token list and its declaration lists, which
// outlive every block.
struct CClassBlock {
    CTokenRange tokens;
    CRangeList signalDecls;
    CRangeList channelDecls;
    CRangeList propertyDecls;
};

} // namespace xoc

#endif
