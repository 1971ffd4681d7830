#include "ParDes.h"

juce::String ParDes::valueText (int, int)
{
    return {};
}
