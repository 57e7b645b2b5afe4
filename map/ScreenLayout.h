#pragma once
// The screen and its layout grid: every box and button of the main screen is
// placed on 20 x 44 pixel cells of the 240 x 320 portrait screen.
#include "platform/CanvasTypes.h"

inline constexpr platform::Rect kScreenRect{0, 0, 240, 320};
inline constexpr int kScreenW = kScreenRect.right - kScreenRect.left;
inline constexpr int kScreenH = kScreenRect.bottom - kScreenRect.top;
inline constexpr int kGridCellWidth = kScreenW / 12;
inline constexpr int kGridCellHeight = 44;

// Rows and columns count from 1; a span is a number of columns.
// CellRect(1, 9, 4) is (160, 0, 240, 44).
constexpr platform::Rect CellRect(int row, int column, int span) {
    return {column * kGridCellWidth - kGridCellWidth, row * kGridCellHeight - kGridCellHeight,
            (column + span) * kGridCellWidth - kGridCellWidth, row * kGridCellHeight};
}

// Inside the screen rectangle, right and bottom edges excluded (PtInRect).
constexpr bool OnScreen(int x, int y) {
    return x >= kScreenRect.left && x < kScreenRect.right && y >= kScreenRect.top && y < kScreenRect.bottom;
}
