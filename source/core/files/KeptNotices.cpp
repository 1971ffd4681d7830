#include "KeptNotices.h"
#include "SafeFileIO.h"
#include "SharedFile.h"

namespace KeptNotices
{
namespace
{
    juce::StringArray linesOf (const juce::MemoryBlock& bytes)
    {
        juce::StringArray lines;
        lines.addLines (juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize()));
        lines.removeEmptyStrings();
        return lines;
    }

    // A file name may hold a line break; the file's lines are whole notices.
    juce::String asOneLine (const juce::String& notice)
    {
        return notice.replaceCharacters ("\r\n", "  ").trim().substring (0, maxNoticeChars);
    }
}

bool keep (const juce::File& file, const juce::StringArray& notices)
{
    juce::StringArray adding;
    for (const auto& notice : notices)
        if (const auto line = asOneLine (notice); line.isNotEmpty())
            adding.addIfNotAlreadyThere (line);
    // An instance a host only scans, with nothing to tell, leaves nothing behind.
    if (adding.isEmpty())
        return true;

    const auto result = SharedFile::save (file, maxFileBytes, [&] (SafeFileIO::ReadResult& onDisk)
    {
        if (onDisk.found != SafeFileIO::Found::file && onDisk.found != SafeFileIO::Found::missing)
            return SharedFile::Update::fail();

        auto lines = linesOf (onDisk.bytes);
        for (const auto& line : adding)
            lines.addIfNotAlreadyThere (line);
        if (lines.size() > maxNotices)
            lines.removeRange (0, lines.size() - maxNotices);

        const auto text = lines.joinIntoString ("\n") + "\n";
        return SharedFile::Update::write (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    });
    return result == SharedFile::Result::written;
}

juce::StringArray take (const juce::File& file)
{
    // Looked at before locking: an editor that opens with nothing kept makes no lock file.
    if (SafeFileIO::resolve (file).kind != SafeFileIO::Target::Kind::regular)
        return {};

    const SharedFile::Lock lock (file);
    if (! lock.mayWrite())
        return {};   // another keeps or takes them now: the next opening tells them

    const auto found = SafeFileIO::read (file, maxFileBytes);
    if (found.found != SafeFileIO::Found::file || ! file.deleteFile())
        return {};
    return linesOf (found.bytes);
}
}
