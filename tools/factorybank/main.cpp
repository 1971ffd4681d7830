// Builds the embedded initial program and factory bank image.
//
//   vantor_factory_bank <output folder>
//
// writes InitProgram.bin (1024 bytes) and FactoryBank.bin (405,876 bytes) into the
// folder. The output depends on nothing but this source, so a run reproduces the
// committed files in resources/data byte for byte.

#include "Voices.h"
#include "core/programs/FactoryBankImage.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <set>
#include <stdexcept>

// The design callback runs before the name is checked and before the category and name bytes are
// stamped, so any name or category a design writes into bytes is overwritten here.
void VoiceList::add (int category, const char* name, const std::function<void (Patch&)>& design)
{
    Patch p;
    p.name = name;
    design (p);

    const std::string text (name);
    if (text.empty() || text.size() > 16)
        throw std::runtime_error ("\"" + text + "\": a name needs 1 to 16 characters");
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            throw std::runtime_error ("\"" + text + "\": names are plain ASCII");

    p.bytes[Row::category] = static_cast<std::uint8_t> (category);
    // The name field is padded with spaces, so "Pad" is stored as 'P','a','d' followed by spaces
    // up to Row::nameFieldLength.
    for (int i = 0; i < Row::nameFieldLength; ++i)
        p.bytes[static_cast<size_t> (Row::name + i)] = static_cast<std::uint8_t> (i < (int) text.size() ? text[(size_t) i] : ' ');

    voices.push_back ({ category, text, p.bytes });
}

namespace
{
    constexpr int numPrograms = FactoryBankImage::numBanks * FactoryBankImage::programsPerBank;

    // The category byte and the name field are treated as one contiguous span, from Row::category
    // up to the end of the name.
    bool isNameOrCategory (int i)  { return i >= Row::category && i < Row::name + Row::nameFieldLength; }

    // check rejects the whole list on the first broken rule: the program count must be exact,
    // names must be unique ignoring case, each parameter byte must fit its row, the tail must stay
    // zero, no two programs may share a sound, and every category must be used.
    void check (const std::vector<Voice>& voices)
    {
        if (voices.size() != numPrograms)
            throw std::runtime_error ("there are " + std::to_string (voices.size()) + " programs, not "
                                      + std::to_string (numPrograms));

        const auto ranges = buildRowRanges();
        std::set<int> categories;
        std::set<std::string> names;
        std::set<std::vector<std::uint8_t>> sounds;

        for (const auto& v : voices)
        {
            categories.insert (v.category);

            std::string key = v.name;
            // Names are compared in lower case, so "Warm Pad" and "warm pad" count as the same
            // name.
            std::transform (key.begin(), key.end(), key.begin(), [] (unsigned char c) { return (char) std::tolower (c); });
            if (! names.insert (key).second)
                throw std::runtime_error ("\"" + v.name + "\" is used twice");

            for (int r = 0; r < Row::parameterBytes; ++r)
            {
                const int b = v.bytes[(size_t) r];
                const auto& range = ranges[(size_t) r];
                // A row without a named range must hold 0, except for the category and name bytes,
                // which add fills in.
                const bool ok = range.named ? (b >= range.min && b <= range.max)
                                            : (isNameOrCategory (r) || b == 0);
                if (! ok)
                    throw std::runtime_error ("\"" + v.name + "\": byte " + std::to_string (r) + " = "
                                              + std::to_string (b) + " is outside its row's range");
            }
            for (int r = Row::parameterBytes; r < 1024; ++r)
                if (v.bytes[(size_t) r] != 0)
                    throw std::runtime_error ("\"" + v.name + "\": bytes 1014..1023 must stay 0");

            // The sound key leaves out the category and name bytes, so a copy of a program that is
            // only renamed or recategorised is still caught.
            std::vector<std::uint8_t> sound;
            for (int r = 0; r < 1024; ++r)
                if (! isNameOrCategory (r))
                    sound.push_back (v.bytes[(size_t) r]);
            if (! sounds.insert (sound).second)
                throw std::runtime_error ("\"" + v.name + "\" sounds exactly like another program");
        }

        // Each distinct category value adds one entry, so the set has Cat::count entries only when
        // that many different categories appear.
        if ((int) categories.size() != Cat::count)
            throw std::runtime_error ("not every category has a program");
    }

    // Programs in category order (the templates last), dealt to the four banks in
    // turn, so that every bank offers a bit of everything, grouped by category.
    std::vector<Voice> bankOrder (std::vector<Voice> voices)
    {
        // stable_sort keeps the order in which the add calls ran within each category.
        // Cat::NotAssigned is ranked as Cat::count, which puts it after the other categories.
        std::stable_sort (voices.begin(), voices.end(), [] (const Voice& a, const Voice& b)
        {
            auto rank = [] (int c) { return c == Cat::NotAssigned ? Cat::count : c; };
            return rank (a.category) < rank (b.category);
        });

        std::vector<Voice> ordered;
        // Sorted entry i lands in bank i % numBanks. With four banks, entries 0,4,8,… fill bank 0
        // and entries 1,5,9,… fill bank 1. check has already fixed the count at
        // numBanks*programsPerBank, so each bank receives exactly programsPerBank programs.
        for (int bank = 0; bank < FactoryBankImage::numBanks; ++bank)
            for (size_t i = (size_t) bank; i < voices.size(); i += FactoryBankImage::numBanks)
                ordered.push_back (voices[i]);
        return ordered;
    }

    void write (const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out (path, std::ios::binary | std::ios::trunc);
        out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
        // A stream that failed to open ignores the write, so this one test covers both a failed
        // open and a failed write.
        if (! out)
            throw std::runtime_error ("cannot write " + path);
    }

    void appendText (std::vector<std::uint8_t>& out, const char* text)
    {
        out.insert (out.end(), text, text + std::strlen (text));
    }
}

int main (int argc, char** argv)
{
    // Exit code 2 means wrong usage and 1 means a build or write error.
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " <output folder>\n";
        return 2;
    }
    const std::string folder = argv[1];

    try
    {
        VoiceList list;
        addKeysOrgansStrings (list);
        addLeads (list);
        addBasses (list);
        addBrassInstrumentsSynths (list);
        addTexturesAndTones (list);
        addRhythmAndEffects (list);
        // Everything is validated before any file is opened, so a bad voice list writes nothing.
        check (list.voices);

        std::vector<std::uint8_t> image;
        image.reserve (FactoryBankImage::totalBytes);
        appendText (image, FactoryBankImage::dataOpen);
        for (const auto& v : bankOrder (list.voices))
            image.insert (image.end(), v.bytes.begin(), v.bytes.end());
        appendText (image, FactoryBankImage::dataClose);
        appendText (image, FactoryBankImage::listOpen);
        // The list section is listBytes zero bytes placed between its open and close text.
        image.insert (image.end(), FactoryBankImage::listBytes, 0);
        appendText (image, FactoryBankImage::listClose);
        // This comparison confirms that the section texts, the program bytes and the list bytes
        // add up to FactoryBankImage::totalBytes.
        if ((int) image.size() != FactoryBankImage::totalBytes)
            throw std::runtime_error ("the image came out at " + std::to_string (image.size()) + " bytes");

        const auto init = makeInitProgram();
        // InitProgram.bin is written first, so if writing FactoryBank.bin fails, the init file has
        // already been replaced.
        write (folder + "/InitProgram.bin", std::vector<std::uint8_t> (init.begin(), init.end()));
        write (folder + "/FactoryBank.bin", image);
    }
    catch (const std::exception& e)
    {
        std::cerr << "factory bank: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
