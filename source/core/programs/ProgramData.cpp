#include "ProgramData.h"

#include <algorithm>
#include <cstring>

void ByteStore::writeRun (juce::Array<juce::uint8>& store, std::int64_t index, const juce::uint8* source,
                          int count, std::int64_t limit)
{
    if (source == nullptr || count <= 0)
        return;

    // Bytes [first, end) of the source are the ones whose index is neither negative
    // nor at or past the limit.
    const std::int64_t first = std::max<std::int64_t> (0, -index);
    const std::int64_t end = std::min<std::int64_t> (count, limit - index);
    if (first >= end)
        return;

    // Those whose index lies inside the store overwrite; once one index reaches the
    // end, every later one does too (each append moves the end along with it), so
    // the rest are appended in order.
    const std::int64_t inside = std::clamp<std::int64_t> (store.size() - index, first, end);
    if (inside > first)
        std::memcpy (store.getRawDataPointer() + (index + first), source + first,
                     static_cast<size_t> (inside - first));
    if (end > inside)
        store.addArray (source + inside, static_cast<int> (end - inside));
}
