/*
 * Builds the built-in task's layout from fixed pixel positions on the first call and hands out the
 * same constant object from then on.
 */
#include "widgets/hand_placed_memory.h"

const HandPlacedMemory &builtInTaskMemory() {
    static const HandPlacedMemory memory = [] {
        HandPlacedMemory::Array a{"A", 0, QStringLiteral("Массив \u0410:"), {9, 18, 124, 29},
                                  {},  {}};
        // The indices lie under the cells, which overlap their tops; the last two cells are
        // wider, for "10".
        const int indexX[] = {32, 89, 146, 204, 261, 319, 376, 433, 491, 548, 606};
        const int cellX[] = {9, 66, 121, 178, 235, 292, 349, 406, 463, 520, 584};
        // Both tables need an entry for each of the eleven elements. Indices start at y 108 and
        // cells end at 53 + 57 = 110, so two pixels overlap.
        for (int j = 0; j <= 10; ++j) {
            a.indicesAt.emplace_back(indexX[j], 108);
            a.cells.emplace_back(cellX[j], 53, j >= 9 ? 67 : 60, 57);
        }
        return HandPlacedMemory{{a},
                                {{"i", QStringLiteral("I:"), {39, 174}, {66, 154, 60, 57}},
                                 {"k", QStringLiteral("K:"), {151, 174}, {178, 154, 60, 57}}}};
    }();
    return memory;
}
