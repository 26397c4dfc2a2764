// desktop_keeper.exe: stays a user of the Wine session's virtual desktop
// until the session ends. The Wine server closes a virtual desktop one
// second after its last program has gone, and a test program that starts
// while the desktop's process is quitting cannot create its windows
// ("system error 1400") or ends before its first line. Between two tests
// that use the desktop there can be more than a second on a loaded machine,
// so tools/test keeps this program running for the whole session.
//
// It holds one message-only window, which no enumeration of the desktop's
// windows lists and which never takes the focus, and waits for messages.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The desktop window makes the desktop's process start if it is not running yet.
    GetDesktopWindow();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "QlbyDesktopKeeper";
    RegisterClassA(&windowClass);
    if (!CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr))
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
