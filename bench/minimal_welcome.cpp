// The least a welcome screen needs, for comparison: one window, the two
// JPEGs beside the program decoded by WIC, painted, nothing else.
#include <windows.h>
#include <wincodec.h>

#include <string>

namespace {

// WinMain fills these before it creates the window and procedure reads them on each paint. The
// bitmaps are kept until the process ends.
HBITMAP background = nullptr;
HBITMAP enter = nullptr;
UINT backgroundWidth = 0, backgroundHeight = 0, enterWidth = 0, enterHeight = 0;

HBITMAP decode(IWICImagingFactory* factory, const std::wstring& path, UINT& width, UINT& height)
{
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    HBITMAP bitmap = nullptr;
    // The chain stops at the first step that fails, so later pointers stay null and the function
    // returns a null bitmap.
    if (SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                     WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&width, &height)) &&
        SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
        SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                        WICBitmapPaletteTypeCustom))) {
        BITMAPINFO info{};
        // The negative height makes a bitmap with its top row first, the order in which WIC
        // delivers rows. At 32 bits a pixel a row needs no padding, so its length is simply width
        // * 4, or 2400 bytes for 600 pixels.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), static_cast<LONG>(width), -static_cast<LONG>(height), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        // The converter writes straight into the bitmap's own memory; a null rectangle means the
        // whole picture.
        converter->CopyPixels(nullptr, width * 4, width * 4 * height, static_cast<BYTE*>(bits));
    }
    // A pointer is null when the chain above ended before creating its object, so each is tested
    // on its own.
    if (converter)
        converter->Release();
    if (frame)
        frame->Release();
    if (decoder)
        decoder->Release();
    return bitmap;
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(memory, background);
        // The background is scaled to the client area whatever its own size, while the enter
        // picture below keeps its size. At 150x40 it covers x 225 to 374 and y 380 to 419, which
        // holds the pixel (300, 400) that welcome_bench.cpp reads.
        StretchBlt(dc, 0, 0, 600, 450, memory, 0, 0, backgroundWidth, backgroundHeight, SRCCOPY);
        SelectObject(memory, enter);
        BitBlt(dc, 225, 380, enterWidth, enterHeight, memory, 0, 0, SRCCOPY);
        // The bitmaps must not stay selected in a device context that is deleted, since the next
        // paint selects them again.
        SelectObject(memory, old);
        DeleteDC(memory);
        EndPaint(window, &ps);
        return 0;
    }
    if (message == WM_DESTROY) {
        // Posts the message on which GetMessageW returns 0 and ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    // Keeps the trailing backslash so that file names can be appended as they are.
    folder.resize(folder.find_last_of(L'\\') + 1);
    IWICImagingFactory* factory = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory1, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(&factory));
    // Both pictures are decoded before the window exists, so its first paint can already show
    // both.
    background = decode(factory, folder + L"welcome.jpg", backgroundWidth, backgroundHeight);
    enter = decode(factory, folder + L"enter.jpg", enterWidth, enterHeight);

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"MinimalWelcome";
    RegisterClassW(&windowClass);
    const DWORD style = WS_CAPTION | WS_SYSMENU;
    // The client area has to come out at exactly 600x450, because welcome_bench.cpp recognises the
    // window by that size.
    RECT r{0, 0, 600, 450};
    AdjustWindowRect(&r, style, FALSE);
    const int w = r.right - r.left, h = r.bottom - r.top;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"MinimalWelcome", L"minimal", style,
                                  (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2,
                                  w, h, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG message;
    // The comparison with 0 also ends the loop on -1, which GetMessageW returns for an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
