/*
 * Finds the candidate closest to a misspelt name by counting edits, passing over those whose
 * length alone rules them out.
 */
#include "tools/hmicheck/nearestname.h"

#include <algorithm>
#include <cstddef>

ZT_BEGIN_NAMESPACE

namespace {

// Further than this, a name is another name, not a slip of the keys.
const std::size_t kMostEdits = 2;

std::size_t editDistance(const std::string &a, const std::string &b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // row[j] still holds the distance for one byte less of a, row[j - 1] the new one for
            // one byte less of b, and diagonal the one for both less: "cat" to "cut" costs 1 by
            // the diagonal.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

std::string nearestName(const std::vector<std::string> &candidates, const std::string &written)
{
    std::string best;
    // One above the limit, so that the strict comparison admits up to two edits and a tie keeps
    // the earlier candidate.
    std::size_t bestDistance = kMostEdits + 1;
    for (const std::string &candidate : candidates) {
        // Lengths further apart than that need as many edits at least.
        const std::size_t apart = candidate.size() > written.size() ? candidate.size() - written.size()
                                                                    : written.size() - candidate.size();
        if (apart >= bestDistance)
            continue;
        const std::size_t distance = editDistance(written, candidate);
        if (distance == 0)
            return "";
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

ZT_END_NAMESPACE
