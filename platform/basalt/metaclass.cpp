#include "platform/basalt/metaclass.h"

#include <map>
#include <mutex>
#include <vector>

ZT_BEGIN_NAMESPACE

namespace {

// Layout of a generated meta data table.
const int functionCountIndex = 2;
const int functionStartIndex = 3;
const int propertyCountIndex = 4;
const int propertyStartIndex = 5;

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// One blank survives only where it separates two words ("unsigned int").
std::string squeezed(const zt_char *text)
{
    std::string out;
    bool pendingBlank = false;
    for (const zt_char *p = text; *p; ++p) {
        if (isSpace(*p)) {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !out.empty() && isWordChar(out.back()) && isWordChar(*p))
            out.push_back(' ');
        pendingBlank = false;
        out.push_back(*p);
    }
    return out;
}

// Splits "name(a,b<c,d>)" into its parameter texts, commas inside <>, ()
// or [] included in a parameter. False when the text has no parameter list
// or anything follows it ("clicked()x" names no member).
bool splitParameters(const std::string &signature, std::string *name, std::vector<std::string> *params)
{
    std::size_t open = signature.find('(');
    std::size_t close = signature.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open || close + 1 != signature.size())
        return false;
    *name = signature.substr(0, open);
    params->clear();
    int depth = 0;
    std::string current;
    for (std::size_t i = open + 1; i < close; ++i) {
        char c = signature[i];
        if (c == '<' || c == '(' || c == '[')
            ++depth;
        else if ((c == '>' || c == ')' || c == ']') && depth > 0)
            --depth;
        if (c == ',' && depth == 0) {
            params->push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty() || !params->empty())
        params->push_back(current);
    return true;
}

std::mutex &accessMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<const CMetaClass *, std::string> &accessTables()
{
    static std::map<const CMetaClass *, std::string> tables;
    return tables;
}

CPropertyAccessors::Answer accessAnswer(const CMetaClass *meta, zt_int32 localIndex, bool read)
{
    std::lock_guard<std::mutex> lock(accessMutex());
    auto found = accessTables().find(meta);
    if (found == accessTables().end())
        return CPropertyAccessors::Unknown;
    const std::string &access = found->second;
    if (localIndex < 0 || static_cast<std::size_t>(localIndex) >= access.size())
        return CPropertyAccessors::No;
    char c = access[static_cast<std::size_t>(localIndex)];
    bool yes = c == 'b' || c == (read ? 'r' : 'w');
    return yes ? CPropertyAccessors::Yes : CPropertyAccessors::No;
}

} // namespace

const zt_char *CMetaClass::className() const
{
    return stringdata ? stringdata : "";
}

zt_int32 CMetaClass::ownMethodCount() const
{
    return data ? static_cast<zt_int32>(data[functionCountIndex]) : 0;
}

zt_int32 CMetaClass::ownPropertyCount() const
{
    return data ? static_cast<zt_int32>(data[propertyCountIndex]) : 0;
}

zt_int32 CMetaClass::methodOffset() const
{
    zt_int32 offset = 0;
    for (const CMetaClass *m = superdata; m; m = m->superdata)
        offset += m->ownMethodCount();
    return offset;
}

zt_int32 CMetaClass::propertyOffset() const
{
    zt_int32 offset = 0;
    for (const CMetaClass *m = superdata; m; m = m->superdata)
        offset += m->ownPropertyCount();
    return offset;
}

static zt_int32 indexOfFunction(const CMetaClass *meta, const zt_char *signature, zt_uint32 flag)
{
    if (!signature)
        return -1;
    const std::string wanted = CMetaClass::normalizedSignature(signature);
    for (const CMetaClass *m = meta; m; m = m->superdata) {
        if (!m->data || !m->stringdata)
            continue;
        const zt_int32 count = m->ownMethodCount();
        const zt_uint32 start = m->data[functionStartIndex];
        for (zt_int32 i = 0; i < count; ++i) {
            const zt_uint32 *triple = m->data + start + 3 * i;
            if (triple[2] == flag && CMetaClass::normalizedSignature(m->stringdata + triple[0]) == wanted)
                return m->methodOffset() + i;
        }
    }
    return -1;
}

zt_int32 CMetaClass::indexOfSignal(const zt_char *signature) const
{
    return indexOfFunction(this, signature, signal);
}

zt_int32 CMetaClass::indexOfChannel(const zt_char *signature) const
{
    return indexOfFunction(this, signature, channel);
}

zt_int32 CMetaClass::indexOfProperty(const zt_char *name) const
{
    if (!name)
        return -1;
    for (const CMetaClass *m = this; m; m = m->superdata) {
        if (!m->data || !m->stringdata)
            continue;
        const zt_int32 count = m->ownPropertyCount();
        const zt_uint32 start = m->data[propertyStartIndex];
        for (zt_int32 j = 0; j < count; ++j) {
            const zt_uint32 *triple = m->data + start + 3 * j;
            if (strcmp(m->stringdata + triple[0], name) == 0)
                return m->propertyOffset() + j;
        }
    }
    return -1;
}

bool CMetaClass::methodAt(zt_int32 index, CMetaMethod *out) const
{
    if (!out || index < 0)
        return false;
    for (const CMetaClass *m = this; m; m = m->superdata) {
        const zt_int32 offset = m->methodOffset();
        if (index < offset)
            continue;
        const zt_int32 local = index - offset;
        if (local >= m->ownMethodCount() || !m->stringdata)
            return false;
        const zt_uint32 *triple = m->data + m->data[functionStartIndex] + 3 * local;
        out->owner = m;
        out->index = index;
        out->localIndex = local;
        out->flag = triple[2];
        out->signature = m->stringdata + triple[0];
        return true;
    }
    return false;
}

bool CMetaClass::propertyAt(zt_int32 index, CMetaProperty *out) const
{
    if (!out || index < 0)
        return false;
    for (const CMetaClass *m = this; m; m = m->superdata) {
        const zt_int32 offset = m->propertyOffset();
        if (index < offset)
            continue;
        const zt_int32 local = index - offset;
        if (local >= m->ownPropertyCount() || !m->stringdata)
            return false;
        const zt_uint32 *triple = m->data + m->data[propertyStartIndex] + 3 * local;
        out->owner = m;
        out->index = index;
        out->localIndex = local;
        out->name = m->stringdata + triple[0];
        out->type = m->stringdata + triple[1];
        return true;
    }
    return false;
}

std::string CMetaClass::normalizedSignature(const zt_char *text)
{
    if (!text)
        return std::string();
    const std::string squeezedText = squeezed(text);
    std::string name;
    std::vector<std::string> params;
    if (!splitParameters(squeezedText, &name, &params))
        return squeezedText;
    std::string out = name + "(";
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string param = params[i];
        if (!param.empty() && param.back() == '&')
            param.pop_back();
        if (i)
            out += ",";
        out += param;
    }
    out += ")";
    return out;
}

bool CMetaClass::argumentsMatch(const zt_char *signalSignature, const zt_char *memberSignature)
{
    std::string signalName;
    std::string memberName;
    std::vector<std::string> signalParams;
    std::vector<std::string> memberParams;
    if (!splitParameters(normalizedSignature(signalSignature), &signalName, &signalParams) ||
        !splitParameters(normalizedSignature(memberSignature), &memberName, &memberParams))
        return false;
    if (memberParams.size() > signalParams.size())
        return false;
    for (std::size_t i = 0; i < memberParams.size(); ++i)
        if (memberParams[i] != signalParams[i])
            return false;
    return true;
}

CPropertyAccessors::CPropertyAccessors(const CMetaClass *meta, const zt_char *access) : m_meta(meta)
{
    std::lock_guard<std::mutex> lock(accessMutex());
    accessTables()[meta] = access ? access : "";
}

CPropertyAccessors::~CPropertyAccessors()
{
    std::lock_guard<std::mutex> lock(accessMutex());
    accessTables().erase(m_meta);
}

CPropertyAccessors::Answer CPropertyAccessors::canRead(const CMetaClass *meta, zt_int32 localIndex)
{
    return accessAnswer(meta, localIndex, true);
}

CPropertyAccessors::Answer CPropertyAccessors::canWrite(const CMetaClass *meta, zt_int32 localIndex)
{
    return accessAnswer(meta, localIndex, false);
}

ZT_END_NAMESPACE
