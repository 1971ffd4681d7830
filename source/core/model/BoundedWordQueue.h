#pragma once

#include <cstddef>
#include <vector>

// A fixed-capacity FIFO of words. Storage is reserved once, so pushing from the
// audio or MIDI thread never allocates; when the queue is full the new word is
// dropped rather than blocking the producer. Not thread-safe by itself: the model
// guards it with its lock.
template <typename Word>
class BoundedWordQueue
{
public:
    explicit BoundedWordQueue (std::size_t capacityToUse) : storage (capacityToUse) {}

    bool push (Word w) noexcept
    {
        if (count == storage.size())
        {
            ++dropped;
            return false;
        }
        storage[(head + count) % storage.size()] = w;
        ++count;
        return true;
    }

    // Moves the whole content, oldest first, into out (appending) and empties the queue.
    void takeAll (std::vector<Word>& out)
    {
        out.reserve (out.size() + count);
        for (std::size_t i = 0; i < count; ++i)
            out.push_back (storage[(head + i) % storage.size()]);
        head = 0;
        count = 0;
    }

    std::size_t size() const noexcept        { return count; }
    std::size_t capacity() const noexcept    { return storage.size(); }
    std::size_t droppedCount() const noexcept { return dropped; }
    bool isEmpty() const noexcept            { return count == 0; }

private:
    std::vector<Word> storage;
    std::size_t head = 0, count = 0, dropped = 0;
};
