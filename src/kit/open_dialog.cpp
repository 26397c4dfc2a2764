#include "kit/open_dialog.h"

#include "kit/system_libraries.h"

#include "kit/application.h"
#include "kit/code_page.h"
#include "kit/failure.h"
#include "kit/form.h"
#include "kit/image.h"
#include "kit/picture_fit.h"

#include <commdlg.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace kit {

namespace {

struct GlobalDeleter {
    void operator()(void* memory) const noexcept { GlobalFree(memory); }
};
using GlobalMemory = std::unique_ptr<void, GlobalDeleter>;

// The child dialog the system puts into the open dialog: the place of the
// standard controls (stc32) with the preview area to its right, which the
// system moves on by the room the standard controls take. In dialog units.
GlobalMemory previewTemplate()
{
    std::vector<WORD> words;
    const auto word = [&](WORD w) { words.push_back(w); };
    const auto dword = [&](DWORD d) {
        word(LOWORD(d));
        word(HIWORD(d));
    };
    const auto align = [&] {
        if (words.size() % 2)
            word(0);
    };
    const auto text = [&](const wchar_t* s) {
        for (; *s; ++s)
            word(static_cast<WORD>(*s));
        word(0);
    };
    const auto item = [&](DWORD style, DWORD exStyle, short x, short y, short cx, short cy, WORD id) {
        align();
        dword(style);
        dword(exStyle);
        for (const short v : {x, y, cx, cy})
            word(static_cast<WORD>(v));
        word(id);
        word(0xFFFF); // a predefined class:
        word(0x0082); // static
        word(0);      // no text
        word(0);      // no creation data
    };
    constexpr short standardSize = 10;
    constexpr short gap = 4;
    constexpr short previewTop = 24;
    constexpr short previewWidth = 92; // about 160 x 160 pixels in the dialog font
    constexpr short previewHeight = 98;
    dword(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | DS_3DLOOK | DS_CONTROL | DS_SETFONT);
    dword(0);
    word(2); // controls
    for (const short v : {short(0), short(0), short(standardSize + gap + previewWidth + gap),
                          short(previewTop + previewHeight + gap)})
        word(static_cast<WORD>(v));
    word(0); // no menu
    word(0); // the default class
    word(0); // no caption
    word(8);
    text(L"MS Shell Dlg");
    // As tall as the preview, so that the preview lies beside it, not below.
    item(WS_CHILD, 0, 0, 0, standardSize, previewTop + previewHeight, stc32);
    item(WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, WS_EX_STATICEDGE, standardSize + gap, previewTop, previewWidth,
         previewHeight, OpenDialog::previewId);

    const std::size_t bytes = words.size() * sizeof(WORD);
    // Fixed memory: its handle is its address, however the system reads it.
    GlobalMemory memory(GlobalAlloc(GMEM_FIXED, bytes));
    if (!memory)
        throw Failure("Out of memory");
    std::memcpy(memory.get(), words.data(), bytes);
    return memory;
}

// What the hook dialog needs during one run.
struct Run {
    Application& application;
    FilePreview* preview;
};

// The path the dialog has selected now, or "" when that is not a file (or
// one the program's text cannot name).
std::string selectedPath(HWND hookDialog)
{
    wchar_t path[MAX_PATH * 2] = L"";
    const LRESULT length = SendMessageW(GetParent(hookDialog), CDM_GETFILEPATH, MAX_PATH * 2,
                                        reinterpret_cast<LPARAM>(path));
    if (length <= 0 || length > MAX_PATH * 2)
        return {};
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return ansiPathOf(path).value_or("");
}

void selectionChanged(HWND hookDialog, Run& run, const std::string& path)
{
    if (!run.preview)
        return;
    run.application.guard([&] { run.preview->select(path); });
    if (const HWND area = GetDlgItem(hookDialog, OpenDialog::previewId))
        InvalidateRect(area, nullptr, TRUE);
}

// The preview makes the dialog wider than the system's placement beside
// its owner foresees: it goes to the middle of the screen, wholly on it.
void centreOnScreen(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    SetWindowPos(window, nullptr, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2),
                 std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT_PTR CALLBACK hookProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* settings = reinterpret_cast<const OPENFILENAMEW*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, static_cast<LONG_PTR>(settings->lCustData));
        return TRUE;
    }
    auto* run = reinterpret_cast<Run*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (!run)
        return FALSE;
    switch (message) {
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == CDN_INITDONE)
            centreOnScreen(GetParent(dialog));
        else if (header->code == CDN_SELCHANGE)
            selectionChanged(dialog, *run, selectedPath(dialog));
        else if (header->code == CDN_FOLDERCHANGE)
            selectionChanged(dialog, *run, {});
        return FALSE;
    }
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID != static_cast<UINT>(OpenDialog::previewId))
            return FALSE;
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
        if (run->preview)
            run->application.guard([&] { run->preview->draw(item->hDC, item->rcItem); });
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Draws a bitmap into the area, scaled to fit with its proportions kept, centred.
void drawFitted(HDC dc, const RECT& area, HBITMAP bitmap, int width, int height)
{
    const int areaWidth = area.right - area.left;
    const int areaHeight = area.bottom - area.top;
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0)
        return;
    const Rect to = pictureDrawRect(width, height, areaWidth, areaHeight, {true, true, true});
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ old = SelectObject(source, bitmap);
    const int oldMode = SetStretchBltMode(dc, HALFTONE);
    POINT oldOrigin{};
    SetBrushOrgEx(dc, 0, 0, &oldOrigin);
    StretchBlt(dc, area.left + to.left, area.top + to.top, to.width, to.height, source, 0, 0, width, height, SRCCOPY);
    SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
    SetStretchBltMode(dc, oldMode);
    SelectObject(source, old);
    DeleteDC(source);
}

class JpegPreview : public FilePreview {
public:
    void select(const std::string& path) override
    {
        image_ = Image();
        if (path.empty())
            return;
        try {
            image_ = Image::fromJpegFile(path);
        } catch (const std::exception&) {
            // Not a picture it can show: the area stays empty.
        }
    }
    void draw(HDC dc, const RECT& area) override
    {
        if (!image_.empty())
            drawFitted(dc, area, image_.bitmap(), image_.width(), image_.height());
    }

private:
    Image image_;
};

class IconPreview : public FilePreview {
public:
    void select(const std::string& path) override
    {
        icon_.reset();
        if (!path.empty())
            icon_.reset(static_cast<HICON>(LoadImageA(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE)));
    }
    void draw(HDC dc, const RECT& area) override
    {
        ICONINFO info{};
        if (!icon_ || !GetIconInfo(icon_.get(), &info))
            return;
        BITMAP mask{};
        GetObjectA(info.hbmMask, sizeof(mask), &mask);
        const int width = mask.bmWidth;
        // A mask without a colour bitmap holds the AND and the XOR halves.
        const int height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        const Rect to = pictureDrawRect(width, height, area.right - area.left, area.bottom - area.top,
                                        {false, true, true});
        DrawIconEx(dc, area.left + to.left, area.top + to.top, icon_.get(), to.width, to.height, 0, nullptr, DI_NORMAL);
    }

private:
    IconHandle icon_;
};

} // namespace

std::unique_ptr<FilePreview> jpegPreview()
{
    return std::make_unique<JpegPreview>();
}

std::unique_ptr<FilePreview> iconPreview()
{
    return std::make_unique<IconPreview>();
}

std::string openDialogFilter(const std::string& filter)
{
    std::string text = filter;
    std::replace(text.begin(), text.end(), '|', '\0');
    text.push_back('\0');
    text.push_back('\0');
    return text;
}

std::optional<std::string> OpenDialog::execute(Form& owner)
{
    const CommonDialogs& dialogs = commonDialogs();
    // The wide dialog: the ANSI one gives "?" for the letters of a name the
    // code page lacks, and such a path names no file.
    const std::wstring filter = wideFromAnsi(openDialogFilter(filter_));
    const std::wstring initialFolder = wideFromAnsi(initialFolder_);
    const std::wstring title = wideFromAnsi(title_);
    wchar_t file[MAX_PATH * 2] = L"";
    GlobalMemory layout = preview_ ? previewTemplate() : GlobalMemory();
    Run run{owner.application(), preview_.get()};
    if (preview_)
        preview_->select({});

    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof(settings); // the size that has FlagsEx
    settings.hwndOwner = owner.handle();
    settings.hInstance = static_cast<HINSTANCE>(layout.get());
    settings.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = file;
    settings.nMaxFile = MAX_PATH * 2;
    settings.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    settings.lpstrTitle = title.empty() ? nullptr : title.c_str();
    // The typed name need not exist, its folder must; choosing a file
    // moves the working folder there (no OFN_NOCHANGEDIR).
    settings.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK;
    if (layout)
        settings.Flags |= OFN_ENABLETEMPLATEHANDLE;
    settings.lpfnHook = hookProc;
    settings.lCustData = reinterpret_cast<LPARAM>(&run);
    settings.FlagsEx = OFN_EX_NOPLACESBAR;

    BOOL chosen = FALSE;
    {
        // The program's other windows wait, as they do for a message box.
        const Application::ModalScope waiting(owner.application(), settings.hwndOwner);
        chosen = dialogs.getOpenFileName(&settings);
    }
    if (preview_)
        preview_->select({});
    if (chosen) {
        // Its short form where the code page cannot name it, else a plain no.
        if (std::optional<std::string> path = ansiPathOf(file))
            return path;
        throw Failure(unnamablePathText(file));
    }
    if (const DWORD error = dialogs.extendedError()) {
        // Hexadecimal as the system documents the codes; formatted by hand,
        // as printf would bring its whole machinery into the program.
        std::string hex;
        for (DWORD rest = error; rest; rest >>= 4)
            hex.insert(hex.begin(), "0123456789abcdef"[rest & 0xF]);
        throw Failure("The open dialog failed (error 0x" + hex + ")");
    }
    return std::nullopt;
}

} // namespace kit
