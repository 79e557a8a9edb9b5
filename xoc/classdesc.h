#ifndef XOC_CLASSDESC_H
#define XOC_CLASSDESC_H

#include <cstdint>
#include <string>
#include <vector>

namespace xoc {

using TokenList = std::vector<std::string>;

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

struct CClassBlock {
    TokenList tokens;
    std::vector<TokenList> signalDecls;
    std::vector<TokenList> channelDecls;
    std::vector<TokenList> propertyDecls;
};

} // namespace xoc

#endif
