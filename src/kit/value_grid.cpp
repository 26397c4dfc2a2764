/*
 * Draws a two-column table from the strings in cells_, with no child windows for the cells.
 * setCell() changes a string and invalidates its rectangle; the WM_PAINT that follows reaches
 * paint() through the object pointer that windowCreated() stored in the window. Both setCell() and
 * paint() take a cell's place from cellBounds(), so what is invalidated is what is redrawn.
 */
#include "kit/value_grid.h"

#include "kit/application.h"
#include "kit/form.h"
#include "kit/handles.h"

namespace kit {

namespace {

constexpr const char* gridClass = "QlbyValueGrid";
constexpr int gridLine = 1;

} // namespace

// cells_ gets its size here: 3 data rows give 4 entries, with the title at index 0, and rowCount()
// returns 4.
ValueGrid::ValueGrid(ControlParent parent, const ControlLayout& layout, ValueGridStyle style)
    : WinControl(parent, layout, gridClass, "", 0, WS_EX_CLIENTEDGE), style_(style),
      cells_(static_cast<std::size_t>(style.rows) + 1)
{
}

const char* ValueGrid::windowClass() const
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = gridClass;
    RegisterClassExA(&windowClass); // fails harmlessly when already registered
    return gridClass;
}

void ValueGrid::windowCreated()
{
    // Until this pointer is set, windowProc finds null and does not call paint().
    SetWindowLongPtrA(handle(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

std::string ValueGrid::cell(int column, int row) const
{
    // An index outside the table gives an empty text here and is ignored by setCell().
    if (column < 0 || column > 1 || row < 0 || row >= rowCount())
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void ValueGrid::setCell(int column, int row, const std::string& text)
{
    if (column < 0 || column > 1 || row < 0 || row >= rowCount())
        return;
    cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
    if (created()) {
        const Rect r = cellBounds(column, row);
        const RECT area{r.left, r.top, r.left + r.width, r.top + r.height};
        InvalidateRect(handle(), &area, TRUE);
    }
}

Rect ValueGrid::cellBounds(int column, int row) const
{
    // With the default sizes, cell (1, 2) lies at left 64 + 1 = 65 and top 2 * (18 + 1) = 38, 64
    // wide and 18 high. The pixel left free beside and under the cells is for the grid lines.
    const int left = column == 0 ? 0 : style_.keyWidth + gridLine;
    return {left, row * (style_.rowHeight + gridLine), column == 0 ? style_.keyWidth : style_.valueWidth,
            style_.rowHeight};
}

LRESULT CALLBACK ValueGrid::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* grid = reinterpret_cast<ValueGrid*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (grid && message == WM_PAINT) {
        // BeginPaint marks the invalid area as drawn; without it the system would keep sending
        // WM_PAINT.
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        grid->paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_ERASEBKGND)
        return 1; // the paint fills everything
    return DefWindowProcA(window, message, wParam, lParam);
}

void ValueGrid::paint(HDC dc) const
{
    // The whole table is rebuilt even for one changed cell; the context from BeginPaint clips the
    // final copy to the invalid part.
    RECT client{};
    GetClientRect(handle(), &client);
    // Off screen first, then in one go: no flicker when cells change.
    BitmapHandle buffer(CreateCompatibleBitmap(dc, client.right, client.bottom));
    // Declared after buffer and so destroyed before it: a bitmap cannot be deleted while a context
    // has it selected.
    MemoryDC memory(dc, buffer.get());
    const HDC m = memory.get();
    FillRect(m, &client, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont = SelectObject(m, form().application().defaultFont());
    SetBkMode(m, TRANSPARENT);
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < 2; ++column) {
            const Rect r = cellBounds(column, row);
            RECT area{r.left, r.top, r.left + r.width, r.top + r.height};
            // The title row and the key column are fixed: a raised button face.
            const bool fixed = row == 0 || column == 0;
            FillRect(m, &area, GetSysColorBrush(fixed ? COLOR_BTNFACE : COLOR_WINDOW));
            if (fixed)
                DrawEdge(m, &area, BDR_RAISEDINNER, BF_RECT);
            SetTextColor(m, GetSysColor(COLOR_WINDOWTEXT));
            // DrawEdge without BF_ADJUST leaves area as it was, so the text is set in from the
            // edges here, 2 pixels left and right.
            RECT text{area.left + 2, area.top, area.right - 2, area.bottom};
            const std::string& content = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            // Cut at the column's edge, no ellipsis.
            DrawTextA(m, content.c_str(), static_cast<int>(content.size()), &text,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        // The grid lines under each row and between the columns.
        const RECT under{0, (row + 1) * (style_.rowHeight + gridLine) - gridLine,
                         style_.keyWidth + gridLine + style_.valueWidth, (row + 1) * (style_.rowHeight + gridLine)};
        // With a row height of 18, the line of row 0 fills y = 18 alone, as the bottom 19 is
        // excluded, and row 1 starts at 19.
        FillRect(m, &under, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    const RECT between{style_.keyWidth, 0, style_.keyWidth + gridLine, rowCount() * (style_.rowHeight + gridLine)};
    FillRect(m, &between, GetSysColorBrush(COLOR_BTNSHADOW));
    // The first font goes back so that the default font is not still selected when the context
    // ends.
    SelectObject(m, oldFont);
    BitBlt(dc, 0, 0, client.right, client.bottom, m, 0, 0, SRCCOPY);
}

} // namespace kit
