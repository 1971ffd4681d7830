// Host automation: parameter values as a host sends them, any float at all (NaN,
// infinities, values outside 0..1) at any index, read back as the host reads them.
//
// Input: records of six bytes, [index: 2 bytes big-endian] [value: 4 bytes, the float's
// bits, big-endian]; an index of 0xFFFF runs an audio block instead. The program-number
// option is on when the input's length is odd, so program selection runs as well.
#include "FuzzSupport.h"

#include "core/plugin/VantorAudioProcessor.h"

#include <cstring>

namespace
{
    using Harness = vantorfuzz::AudioRig<VantorAudioProcessor>;

    Harness& harness()
    {
        static Harness h (48000.0, 128);
        return h;
    }
}

static int runInput (const std::uint8_t* data, size_t size)
{
    auto& h = harness();
    auto& p = h.processor;
    p.model.programChangeToHost = (size % 2) != 0;

    for (size_t pos = 0; pos + 6 <= size; pos += 6)
    {
        const int index = (data[pos] << 8) | data[pos + 1];
        const auto bits = (static_cast<juce::uint32> (data[pos + 2]) << 24) | (static_cast<juce::uint32> (data[pos + 3]) << 16)
                        | (static_cast<juce::uint32> (data[pos + 4]) << 8) | data[pos + 5];
        float value;
        std::memcpy (&value, &bits, sizeof (value));

        if (index == 0xFFFF)
        {
            h.runBlock();
            continue;
        }

        const int hostIndex = index % 1024 - 64;   // a few indices either side of the range
        p.setParameter (hostIndex, value);
        const auto reported = p.getParameter (hostIndex);
        vantorfuzz::check (reported >= 0.0f && reported <= 1.0f, "a host value lies in 0..1");
        p.getParameterText (hostIndex);
        p.getParameterName (hostIndex);

        // A host that writes back what it read changes nothing.
        const auto edit = p.model.programBank->editBuffer;
        p.setParameter (hostIndex, reported);
        vantorfuzz::check (p.model.programBank->editBuffer == edit, "writing back the reported value changes nothing");
    }

    vantorfuzz::pumpMessages();
    p.model.takeStateCodes();
    return 0;
}

static void writeSeeds (vantorfuzz::SeedWriter& seeds)
{
    using namespace vantorfuzz;
    auto record = [] (Bytes& in, int index, float value)
    {
        juce::uint32 bits;
        std::memcpy (&bits, &value, sizeof (bits));
        const auto i = static_cast<juce::uint32> (index);
        for (auto b : { i >> 8, i, bits >> 24, bits >> 16, bits >> 8, bits })
            in.push_back (static_cast<std::uint8_t> (b & 0xFF));
    };

    // Program bytes, the program number, the sliders and latches, an audio block between.
    Bytes in;
    for (int hostIndex : { 0, 100, 500, 872, 873, 874, 875, 876, 877, 878 })
        record (in, hostIndex + 64, 0.5f);
    record (in, 0xFFFF, 0.0f);
    record (in, 64 + 873, 0.25f);
    seeds.add (in);
    in.push_back (0);   // odd length: program numbers select
    seeds.add (in);
}

static const vantorfuzz::Registration registration ("host_parameters", runInput, writeSeeds);
