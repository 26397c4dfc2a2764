#include "kit/application.h"

#include "kit/error_text.h"
#include "kit/form.h"

#include <objbase.h>

#include <algorithm>

namespace kit {

namespace {

Application* currentApplication = nullptr;
constexpr const char* applicationClass = "QlbyApplication";

} // namespace

Application::Application()
{
    currentApplication = this;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    comInitialised_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = applicationClass;
    RegisterClassExA(&windowClass); // fails harmlessly when a former application registered it

    icon_.reset(static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(1), IMAGE_ICON, 32, 32, 0)));
    HDC screen = GetDC(nullptr);
    const int pointHeight = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    font_.reset(CreateFontA(pointHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));

    // A window of no size in the middle of the screen: it carries the
    // taskbar entry and owns every form, so the forms have none of their own.
    window_.reset(CreateWindowExA(0, applicationClass, "", WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                                  GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2,
                                  0, 0, nullptr, nullptr, instance, this));
    // The system makes the small icon from the big one.
    if (icon_)
        SendMessageA(window_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_.get()));
}

Application::~Application()
{
    // Newest first; no close handler runs.
    while (!forms_.empty())
        forms_.pop_back();
    window_.reset();
    if (comInitialised_)
        CoUninitialize();
    currentApplication = nullptr;
}

Application& Application::current()
{
    return *currentApplication;
}

void Application::setTitle(std::string title)
{
    title_ = std::move(title);
    SetWindowTextA(window_.get(), title_.c_str());
}

void Application::adopt(std::unique_ptr<Form> form, Handler<void()> forget)
{
    forms_.push_back({std::move(form), std::move(forget)});
}

void Application::creationFinished(Form& form)
{
    guard([&] {
        if (form.onCreate)
            form.onCreate();
    });
    if (!mainForm_)
        mainForm_ = &form;
}

void Application::run()
{
    if (terminated_)
        return;
    if (showMainForm && mainForm_)
        guard([&] { mainForm_->show(); });
    MSG message;
    while (!terminated_) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            terminated_ = true;
            break;
        }
        dispatch(message);
    }
}

void Application::terminate()
{
    terminated_ = true;
    if (window_)
        PostMessageA(window_.get(), WM_NULL, 0, 0); // wakes the loop
}

namespace {

// A menu shortcut is Ctrl with a letter or digit and no other modifier:
// Ctrl+Shift+T or Ctrl+Alt+T (AltGr) is another key.
bool onlyCtrlHeld()
{
    const auto down = [](int key) { return GetKeyState(key) < 0; };
    return down(VK_CONTROL) && !down(VK_SHIFT) && !down(VK_MENU) && !down(VK_LWIN) && !down(VK_RWIN);
}

// A function key shortcut is the key alone: Ctrl+F5 or Shift+F5 is another
// key (Alt with it comes as a system key and never gets here).
bool noModifierHeld()
{
    const auto down = [](int key) { return GetKeyState(key) < 0; };
    return !down(VK_CONTROL) && !down(VK_SHIFT) && !down(VK_MENU) && !down(VK_LWIN) && !down(VK_RWIN);
}

} // namespace

void Application::dispatch(MSG& message)
{
    route(message);
    // A form closed for good goes once no handler is under way (a modal
    // window's loop runs inside one): nothing of it is on the stack then.
    if (handlersRunning_ == 0)
        releaseClosedForms();
}

void Application::route(MSG& message)
{
    if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST && message.hwnd) {
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        for (const auto& owned : forms_) {
            Form* const form = owned.form.get();
            if (!form->created() || form->handle() != root)
                continue;
            // Ctrl shortcuts of the form's menu come first.
            const auto key = static_cast<char>(message.wParam);
            if (message.message == WM_KEYDOWN && onlyCtrlHeld() &&
                ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) && form->shortcut(key))
                return;
            if (message.message == WM_KEYDOWN && message.wParam >= VK_F1 && message.wParam <= VK_F24 &&
                noModifierHeld() && form->functionKeyShortcut(static_cast<int>(message.wParam - VK_F1) + 1))
                return;
            // Tab follows the form's tab order; the dialog manager does the
            // rest (arrows, Enter on the default button, Escape).
            if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
                GetKeyState(VK_MENU) >= 0 && form->moveFocus(GetKeyState(VK_SHIFT) < 0))
                return;
            if (IsDialogMessageA(root, &message))
                return;
        }
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
}

int Application::showBox(const std::string& text, UINT type) noexcept
{
    // The active form owns the box, so the box stays above it even when the
    // form stays on top; every other form, and the window behind the
    // taskbar entry, waits disabled until OK.
    HWND owner = nullptr;
    const HWND active = GetActiveWindow();
    for (const auto& owned : forms_)
        if (owned.form->created() && owned.form->handle() == active && IsWindowVisible(active))
            owner = active;
    const ModalScope waiting(*this, owner);
    // The system centres the box on the screen.
    return MessageBoxA(owner, text.c_str(), title_.c_str(), type | MB_APPLMODAL | MB_TOPMOST | MB_SETFOREGROUND);
}

std::vector<HWND> Application::disableAllBut(HWND except)
{
    std::vector<HWND> disabled;
    for (const auto& owned : forms_) {
        if (!owned.form->created())
            continue;
        const HWND window = owned.form->handle();
        if (window != except && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled.push_back(window);
        }
    }
    if (IsWindowEnabled(window_.get())) {
        EnableWindow(window_.get(), FALSE);
        disabled.push_back(window_.get());
    }
    return disabled;
}

Application::ModalScope::ModalScope(Application& application, HWND except, const Form* modalForm)
    : application_(application), disabled_(application.disableAllBut(except))
{
    application_.modalRuns_.push_back(modalForm);
}

Application::ModalScope::~ModalScope()
{
    application_.modalRuns_.pop_back();
    for (const HWND window : disabled_)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
}

void Application::runModal(Form& form)
{
    const ModalScope waiting(*this, form.handle(), &form);
    form.show();
    MSG message;
    while (!terminated_ && form.visible()) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            terminated_ = true;
            if (got == 0)
                PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        dispatch(message);
    }
}

void Application::processMessages()
{
    MSG message;
    while (!terminated_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            terminated_ = true;
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        dispatch(message);
    }
}

void Application::showError(std::string_view failureText) noexcept
{
    try {
        showBox(errorBoxText(failureText), MB_OK | MB_ICONERROR);
    } catch (...) {
        // Nothing more can be reported.
    }
}

void Application::messageBox(std::string_view text) noexcept
{
    try {
        showBox(std::string(text), MB_OK);
    } catch (...) {
    }
}

bool Application::question(std::string_view text) noexcept
{
    try {
        return showBox(std::string(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
    } catch (...) {
        return false;
    }
}

void Application::formShown(Form&)
{
    if (!IsWindowVisible(window_.get()))
        ShowWindow(window_.get(), SW_SHOWNA);
}

void Application::formClosed(Form& form)
{
    if (&form == mainForm_) {
        terminate();
        return;
    }
    if (form.freedOnClose() && std::find(closedForGood_.begin(), closedForGood_.end(), &form) == closedForGood_.end()) {
        closedForGood_.push_back(&form);
        PostMessageA(window_.get(), WM_NULL, 0, 0); // the loop's next step frees it
    }
}

void Application::releaseClosedForms()
{
    while (!closedForGood_.empty()) {
        Form* const form = closedForGood_.back();
        closedForGood_.pop_back();
        const auto owned =
            std::find_if(forms_.begin(), forms_.end(), [&](const OwnedForm& o) { return o.form.get() == form; });
        if (owned == forms_.end())
            continue; // not made by createForm: not the application's to free
        const OwnedForm gone = std::move(*owned);
        forms_.erase(owned);
        gone.forget();
        // Its windows, fonts, brushes and pictures go with it here.
    }
}

Form* Application::frontForm() const
{
    if (mainForm_ && mainForm_->visible())
        return mainForm_;
    for (const auto& owned : forms_)
        if (owned.form->visible())
            return owned.form.get();
    return nullptr;
}

LRESULT CALLBACK Application::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Application* application = currentApplication;
    if (application && application->window_.get() == window) {
        switch (message) {
        case WM_ACTIVATE:
            // The taskbar entry was chosen: the main window comes forward,
            // or, while it is hidden (the editor opened from the start
            // window), the first visible one.
            if (LOWORD(wParam) != WA_INACTIVE) {
                if (Form* front = application->frontForm()) {
                    SetForegroundWindow(front->handle());
                    return 0;
                }
            }
            break;
        case WM_CLOSE:
            // "Close" on the taskbar entry: the close request of the window
            // the entry stands for (the main window, or while it is hidden
            // the first visible one), so it goes the way that window's close
            // box goes. While a box is up it waits for the box's answer.
            if (!application->modal()) {
                if (Form* front = application->frontForm())
                    front->requestClose();
                else if (application->mainForm_)
                    application->mainForm_->close();
            }
            return 0;
        case WM_ENDSESSION:
            // Windows is ending the session: the program goes without its
            // close handlers, so nothing is launched or asked on the way out.
            if (wParam)
                application->terminate();
            return 0;
        default:
            break;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace kit
