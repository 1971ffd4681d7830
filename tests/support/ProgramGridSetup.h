#pragma once

#include "controls/QorGrid.h"

namespace vantortest
{
    // The columns, heights and colours the grid's owners give it right after construction.
    // Mode and size are left to the caller.
    inline void configureAsItsOwnersDo (QorGrid& grid)
    {
        grid.setColumns ({ 50, 140, 100, 0 });
        grid.rowCount = 99;
        grid.columnCount = 2;
        grid.rowHeight = 46;
        grid.fontHeight = 14;
        grid.normalFill = 0x00000000;
        grid.selectedFill = 0x22038fbe;
        grid.normalLocationColour = grid.normalNameColour = 0xffd6d6d6;
        grid.normalCategoryColour = 0xff35c5f4;
        grid.selectedLocationColour = grid.selectedNameColour = 0xffffffff;
        grid.selectedCategoryColour = 0xff76d8f8;
        grid.scrollBarWidth = 32;
    }
}
