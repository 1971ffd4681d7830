#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <utility>

#include "core/model/MidiCntrState.h"
#include "TestHome.h"

namespace vantortest
{
    // A suite whose tests share one model, built once in a temporary home: for tables the
    // model fills at start-up and the tests only read. Derive the suite's fixture from it.
    class SharedModelTest : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            home = new TestHome();
            model = new MidiCntrState();
        }

        static void TearDownTestSuite()
        {
            delete model;
            delete home;
            model = nullptr;
            home = nullptr;
        }

        static inline TestHome* home = nullptr;
        static inline MidiCntrState* model = nullptr;
    };

    // The numbers of closed ranges { first, last }, as one set.
    inline std::set<int> expand (std::initializer_list<std::pair<int, int>> ranges)
    {
        std::set<int> out;
        for (auto [first, last] : ranges)
            for (int i = first; i <= last; ++i)
                out.insert (i);
        return out;
    }
}
