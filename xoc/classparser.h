#ifndef XOC_CLASSPARSER_H
#define XOC_CLASSPARSER_H

#include "xoc/classdesc.h"

#include <vector>

namespace xoc {

// Turns class blocks into class descriptions by fixed token positions,
// and decides which classes are marked for generation.
class CClassParser {
public:
    // Appends one description per block, in block order, so that
    // description i always belongs to block i.
    void parseClasses(const std::vector<CClassBlock> &blocks);

    // The description of one block, written over `desc`: one description
    // made again for every class keeps the room of the one before.
    static void parseClass(const CClassBlock &block, CClassDesc &desc);

    // Sets name, returnType and params; the caller sets kind. Each takes a
    // token list, or a block's view of the scanner's tokens alike.
    static void parseFunction(const TokenList &decl, CFunctionDesc &function);
    static void parseFunction(const CTokenRange &decl, CFunctionDesc &function);
    static void parseProperty(const TokenList &decl, CPropertyDesc &property);
    static void parseProperty(const CTokenRange &decl, CPropertyDesc &property);
    static bool isMetaClass(const TokenList &blockTokens);
    static bool isMetaClass(const CTokenRange &blockTokens);

    // visit(desc) for every block marked for generation, in block order,
    // its description made over `desc`: the classes xocwin writes and
    // xocaccess tables. Unmarked blocks are never parsed.
    template <class Visit>
    static void forEachMarkedClass(const std::vector<CClassBlock> &blocks, CClassDesc &desc, Visit visit)
    {
        for (const CClassBlock &block : blocks) {
            if (isMetaClass(block.tokens)) {
                parseClass(block, desc);
                visit(static_cast<const CClassDesc &>(desc));
            }
        }
    }

    const std::vector<CClassDesc> &classes() const { return m_classes; }

private:
    std::vector<CClassDesc> m_classes;
};

} // namespace xoc

#endif
