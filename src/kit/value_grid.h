#pragma once
// A read-only key/value table: a title row over rows of a key and a value,
// the key column drawn as a fixed column, cells cut at their column's edge.
// It is painted by the kit; a disabled grid takes no input.
#include "kit/control.h"

#include <array>
#include <string>
#include <vector>

namespace kit {

struct ValueGridStyle {
    int rows = 1;          // data rows, under the title row
    int keyWidth = 64;
    int valueWidth = 64;
    int rowHeight = 18;    // without the grid line under each row
};

class ValueGrid : public WinControl {
public:
    ValueGrid(ControlParent parent, const ControlLayout& layout, ValueGridStyle style);

    // Row 0 is the title row; column 0 the keys, column 1 the values.
    std::string cell(int column, int row) const;
    void setCell(int column, int row, const std::string& text);
    int rowCount() const { return static_cast<int>(cells_.size()); }
    // The cell's place within the grid, for a look at what it shows.
    Rect cellBounds(int column, int row) const;

protected:
    const char* windowClass() const override;
    void windowCreated() override;

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    void paint(HDC dc) const;

    ValueGridStyle style_;
    std::vector<std::array<std::string, 2>> cells_; // title row first
};

} // namespace kit
