#pragma once

namespace vantortest
{
    // How long a test waits for something before it gives up, in ms. Generous, because a
    // loaded machine may be slow, and free, because a passing test never waits it out:
    // every wait ends as soon as what it waits for has happened.
    constexpr int patientMs = 30000;
}
