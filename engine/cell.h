#pragma once

namespace engine {

// The memory view's cells: one per element of A, then the cells of i and k.
enum class Cell : int { za0, za1, za2, za3, za4, za5, za6, za7, za8, za9, za10, z_i, z_k };

inline constexpr int ArrayCellCount = 11;
inline constexpr int CellCount = 13;

// The cell that shows A[index], index 0..10.
constexpr Cell ZA(int index) {
    return static_cast<Cell>(index);
}
constexpr int indexOf(Cell cell) {
    return static_cast<int>(cell);
}

}  // namespace engine
