#include "kit/form.h"

#include "kit/application.h"
#include "kit/failure.h"
#include "kit/control.h"
#include "kit/cursor.h"
#include "kit/menu.h"
#include "kit/picture.h"
#include "kit/system_libraries.h"
#include "kit/timer.h"

#include <windowsx.h>

#include <algorithm>
#include <climits>
#include <utility>

namespace kit {

namespace {

constexpr const char* formClass = "QlbyForm";

void registerFormClass(HINSTANCE instance, WNDPROC procedure)
{
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = formClass;
    RegisterClassExA(&windowClass); // fails harmlessly when already registered
}

// A form without a border is a bare popup, so its systemMenu setting has no effect: the close box
// needs a caption to stand in.
DWORD styleOf(const FormLayout& layout)
{
    if (layout.border == Border::none)
        return WS_POPUP | WS_CLIPCHILDREN;
    return WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | (layout.systemMenu ? WS_SYSMENU : 0);
}

// WS_EX_ACCEPTFILES is what DragAcceptFiles sets: set here, it needs no shell
// until a drop arrives.
DWORD exStyleOf(const FormLayout& layout)
{
    return (layout.stayOnTop ? WS_EX_TOPMOST : 0) | (layout.acceptsFiles ? WS_EX_ACCEPTFILES : 0);
}

// buttonFace is a marker, not a colour to draw with; it is exchanged here for the system's present
// button colour.
COLORREF resolved(COLORREF color)
{
    return color == buttonFace ? GetSysColor(COLOR_BTNFACE) : color;
}

} // namespace

// Only the window class and the brush are made here. The window waits for handle(), so that a menu
// bar and layout changes can still come before it.
Form::Form(Application& application, const FormLayout& layout)
    : application_(application), layout_(layout)
{
    registerFormClass(GetModuleHandleA(nullptr), windowProc);
    setColor(layout.color);
}

// It can be const because window_ is filled by windowProc, through the pointer handed to
// CreateWindowExA. Later calls return the stored window at once.
HWND Form::handle() const
{
    if (window_)
        return window_.get();
    const DWORD style = styleOf(layout_);
    const DWORD exStyle = exStyleOf(layout_);
    RECT frame{0, 0, layout_.clientWidth, layout_.clientHeight};
    // The layout gives the client size, while CreateWindowExA wants the outer one; the third
    // argument adds room for a single line of menu.
    AdjustWindowRectEx(&frame, style, menuBar_ ? TRUE : FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Centred on the screen from the start, so it shows there whoever shows it.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    // The window owns its menu from here on.
    const HMENU menu = menuBar_ ? menuBar_->build() : nullptr;
    // The window procedure takes the window over at WM_NCCREATE, so that
    // what arrives during creation already finds it.
    const HWND window = CreateWindowExA(exStyle, formClass, layout_.caption.c_str(), style, left, top, width,
                                        height, application_.handle(), menu, GetModuleHandleA(nullptr),
                                        const_cast<Form*>(this));
    if (!window) {
        // Read first, since the cleanup calls below could replace the thread's last error.
        const DWORD error = GetLastError();
        (void)window_.release(); // destroyed already by the failed creation
        if (menu)
            DestroyMenu(menu);
        throw Failure("Cannot create a window (system error " + std::to_string(error) + ")");
    }
    if (menuBar_) {
        // A menu bar too wide for one line wraps, which the frame size
        // above did not foresee: the client area keeps its size, centred.
        const_cast<Form*>(this)->keepClientSize();
        // window_ has been set since WM_NCCREATE, so bounds() and keepClientSize() get the window
        // from handle() instead of creating a second one. The position is worked out again from
        // the final size: 600 wide on a screen of 1920 gives a left edge of 660.
        const Rect outer = bounds();
        SetWindowPos(window, nullptr, (GetSystemMetrics(SM_CXSCREEN) - outer.width) / 2,
                     (GetSystemMetrics(SM_CYSCREEN) - outer.height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (layout_.programIcon && application_.programIcon())
        SendMessageA(window_.get(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(application_.programIcon()));
    return window_.get();
}

Form::~Form()
{
    // The controls have gone already; what the window gets while it is
    // destroyed needs no form any more.
    if (window_)
        SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
}

void Form::show()
{
    arrangeTabOrder();
    closed_ = false;
    if (!visible()) {
        takeLock();
        if (onShow)
            application_.guard(onShow);
    }
    ShowWindow(handle(), SW_SHOWNORMAL);
    SetForegroundWindow(handle());
    application_.formShown(*this);
}

void Form::hide()
{
    if (created())
        ShowWindow(handle(), SW_HIDE);
}

void Form::raiseToTopmost(bool activate)
{
    if (!visible())
        takeLock();
    SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE));
}

void Form::close()
{
    // Whatever holds the mouse inside the form lets go first: a picture's
    // drag, a scroll bar's tracking loop (it ends when its capture goes).
    endMouseHold(true);
    captured_ = nullptr;
    if (created()) {
        const HWND capture = GetCapture();
        if (capture && (capture == handle() || IsChild(handle(), capture)))
            ReleaseCapture();
    }
    if (onClose)
        application_.guard(onClose);
    closed_ = true;
    giveBackLock();
    hide();
    application_.formClosed(*this);
}

void Form::requestClose()
{
    // Waits while a message box or another modal window is up (its answer
    // comes first), and while the form is disabled (for what disabled it).
    if (!application_.mayClose(*this) || !enabled())
        return;
    if (onCloseRequest)
        application_.guard(onCloseRequest);
    else
        close();
}

void Form::holdMouse(Picture& picture, const ScreenEdges& area)
{
    if (held_ && held_ != &picture)
        endMouseHold(true);
    held_ = &picture;
    SetCapture(handle());
    confineCursor(area);
}

void Form::endMouseHold(bool lost)
{
    Picture* const holder = std::exchange(held_, nullptr);
    if (!holder)
        return;
    releaseCursor();
    // A left button still down on a picture keeps the capture until it goes up.
    if (!captured_ && created() && GetCapture() == handle())
        ReleaseCapture();
    if (lost && holder->onMouseHoldLost)
        application_.guard(holder->onMouseHoldLost);
}

void Form::takeLock()
{
    if (!layout_.heldLock || holdsLock_)
        return;
    holdsLock_ = true;
    if (layout_.heldLock->take)
        application_.guard(layout_.heldLock->take);
}

void Form::giveBackLock()
{
    if (!holdsLock_)
        return;
    holdsLock_ = false;
    if (layout_.heldLock->giveBack)
        application_.guard(layout_.heldLock->giveBack);
}

// created() comes first, because handle() would otherwise make a window just to answer the
// question.
bool Form::visible() const
{
    return created() && IsWindowVisible(handle()) != FALSE;
}

void Form::setEnabled(bool enabled)
{
    EnableWindow(handle(), enabled ? TRUE : FALSE);
}

// A form with no window yet counts as enabled, as its window starts out that way.
bool Form::enabled() const
{
    return !created() || IsWindowEnabled(handle()) != FALSE;
}

void Form::setAcceptsFiles(bool accepts)
{
    // Kept in the layout too: exStyleOf reads it when the window is created later, and dropFiles
    // checks it for each drop.
    layout_.acceptsFiles = accepts;
    if (!created())
        return;
    const LONG_PTR exStyle = GetWindowLongPtrA(handle(), GWL_EXSTYLE);
    SetWindowLongPtrA(handle(), GWL_EXSTYLE, accepts ? exStyle | WS_EX_ACCEPTFILES : exStyle & ~WS_EX_ACCEPTFILES);
}

void Form::setColor(COLORREF color)
{
    layout_.color = color;
    // The same brush fills the form in paint() and is the background of static controls and
    // buttons that bring none of their own.
    brush_.reset(CreateSolidBrush(resolved(color)));
    if (created())
        InvalidateRect(handle(), nullptr, TRUE);
}

COLORREF Form::color() const
{
    return resolved(layout_.color);
}

void Form::setCaption(const std::string& caption)
{
    layout_.caption = caption;
    if (created())
        SetWindowTextA(handle(), caption.c_str());
}

std::string Form::caption() const
{
    if (!created())
        return layout_.caption;
    // One more than the length, for the closing null that GetWindowTextA writes; the second resize
    // cuts it off. "Kit" takes a buffer of 4 and ends with size 3.
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(handle())) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(handle(), text.data(), static_cast<int>(text.size()))));
    return text;
}

// In screen coordinates of the whole frame, not the client area. It creates the window when there
// is none yet.
Rect Form::bounds() const
{
    RECT r{};
    GetWindowRect(handle(), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Form::setPosition(int left, int top)
{
    SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The list is also the stacking order: paint() goes through it forwards, so later pictures cover
// earlier ones, and pictureAt goes backwards to find the topmost.
void Form::attach(Picture& picture)
{
    pictures_.push_back(&picture);
}

void Form::detach(Picture& picture)
{
    std::erase(pictures_, &picture);
    if (captured_ == &picture)
        captured_ = nullptr;
    if (held_ == &picture)
        endMouseHold(false);
}

int Form::attach(WinControl& control)
{
    controls_.push_back(&control);
    return newControlId();
}

void Form::detach(WinControl& control)
{
    std::erase(controls_, &control);
    std::erase(broughtToFront_, &control);
}

// handle() looks at the menu bar only while it creates the window, so the bar has to be attached
// before that.
void Form::attach(MenuBar& menuBar)
{
    menuBar_ = &menuBar;
}

void Form::detach(MenuBar& menuBar)
{
    if (menuBar_ == &menuBar)
        menuBar_ = nullptr;
}

// Only the two lists change here. The control is erased before it is added, so it stands in each
// list once, at the end, which is the topmost place; arrangeTabOrder ranks it by broughtToFront_.
void Form::bringToFront(WinControl& control)
{
    std::erase(controls_, &control);
    controls_.push_back(&control);
    std::erase(broughtToFront_, &control);
    broughtToFront_.push_back(&control);
}

// Returns true for a disabled item as well: the key belongs to the menu even when choosing does
// nothing.
bool Form::shortcut(char ctrlKey)
{
    MenuItem* item = menuBar_ ? menuBar_->itemForShortcut(ctrlKey) : nullptr;
    if (!item)
        return false;
    item->choose(); // does nothing while the item is disabled
    return true;
}

bool Form::functionKeyShortcut(int number)
{
    MenuItem* item = menuBar_ ? menuBar_->itemForFunctionKey(number) : nullptr;
    if (!item)
        return false;
    item->choose(); // does nothing while the item is disabled
    return true;
}

void Form::keepClientSize()
{
    if (!created())
        return;
    RECT client{};
    GetClientRect(handle(), &client);
    // If 300 pixels are wanted and a wrapped menu leaves 280, 20 are missing and the outer height
    // grows by 20. A client area that is too large gives a negative number and shrinks the frame.
    const int missing = layout_.clientHeight - (client.bottom - client.top);
    const int missingWidth = layout_.clientWidth - (client.right - client.left);
    if (missing == 0 && missingWidth == 0)
        return;
    const Rect outer = bounds();
    SetWindowPos(handle(), nullptr, 0, 0, outer.width + missingWidth, outer.height + missing,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Finds the control a message came from. Controls without a window are passed over by created(),
// so the search does not create any.
WinControl* Form::controlOf(HWND child) const
{
    if (!child)
        return nullptr;
    for (WinControl* control : controls_)
        if (control->created() && control->handle() == child)
            return control;
    return nullptr;
}

// Numbers are counted up and not given back, so a WM_TIMER still queued for a detached timer does
// not reach a newer one.
UINT_PTR Form::attach(Timer& timer)
{
    timers_.push_back(&timer);
    return nextTimerId_++;
}

void Form::detach(Timer& timer)
{
    std::erase(timers_, &timer);
}

void Form::invalidate(const Rect& area)
{
    if (!created())
        return; // painted in full when it is made
    // Only the part on the form counts; it may lie anywhere in 32 bits.
    const Rect client{0, 0, clientWidth(), clientHeight()};
    if (!area.intersects(client))
        return;
    // An area from -10 to 40 is cut to 0 to 40. The right and bottom edges are compared as long
    // long before the cast, as a left edge plus a width can exceed an int. Nothing is erased,
    // since paint() fills what it redraws.
    const RECT r{std::max(area.left, 0), std::max(area.top, 0),
                 static_cast<int>(std::min<long long>(area.right(), client.width)),
                 static_cast<int>(std::min<long long>(area.bottom(), client.height))};
    InvalidateRect(handle(), &r, FALSE);
}

namespace {

// Sorts the pairs by their rank, keeping the order of equal ranks.
void stableSortByRank(std::vector<std::pair<long long, WinControl*>>& ranked)
{
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Orders the controls by their rank, equal ranks as they stand: one sort
// for both orders a form keeps.
template <class Rank>
void orderByRank(std::vector<WinControl*>& controls, const Rank& rank)
{
    std::vector<std::pair<long long, WinControl*>> ranked;
    ranked.reserve(controls.size());
    for (WinControl* control : controls)
        ranked.emplace_back(rank(control), control);
    stableSortByRank(ranked);
    for (std::size_t i = 0; i < ranked.size(); ++i)
        controls[i] = ranked[i].second;
}

} // namespace

void Form::arrangeTabOrder()
{
    // Makes the controls' windows that do not exist yet (a container before
    // what it holds) and stacks the children of each parent in tab order,
    // the order the system's dialog manager reads: the controls brought to
    // the front on top (the latest first), then those in the tab order by
    // their number, then the others, topmost first.
    std::vector<WinControl*> ordered;
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        ordered.push_back(*it);
    const auto rank = [this](const WinControl* c) {
        const auto front = std::find(broughtToFront_.rbegin(), broughtToFront_.rend(), c);
        if (front != broughtToFront_.rend())
            return static_cast<long long>(front - broughtToFront_.rbegin()) - static_cast<long long>(INT_MAX);
        return static_cast<long long>(c->tabOrder() == noTabOrder ? INT_MAX : c->tabOrder());
    };
    orderByRank(ordered, rank);
    std::vector<WinControl*> parents{nullptr};
    for (WinControl* control : ordered)
        if (control->container() && std::find(parents.begin(), parents.end(), control->container()) == parents.end())
            parents.push_back(control->container());
    for (WinControl* parent : parents) {
        HWND after = HWND_TOP;
        for (WinControl* control : ordered) {
            if (control->container() != parent)
                continue;
            SetWindowPos(control->handle(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            after = control->handle();
        }
    }
}

std::vector<WinControl*> Form::tabStops() const
{
    // Depth first by tab order: a container's controls stand where the
    // container stands; controls outside the tab order come last.
    std::vector<WinControl*> stops;
    const auto rank = [](const WinControl* c) { return c->tabOrder() == noTabOrder ? INT_MAX : c->tabOrder(); };
    const auto visit = [&](const auto& self, const WinControl* parent) -> void {
        std::vector<WinControl*> children;
        for (WinControl* control : controls_)
            if (control->container() == parent)
                children.push_back(control);
        orderByRank(children, rank);
        for (WinControl* child : children) {
            if (!child->visible() || !child->enabled())
                continue;
            if (child->tabStop())
                stops.push_back(child);
            self(self, child);
        }
    };
    visit(visit, nullptr);
    return stops;
}

// Returns false when there is nowhere to go, and the focus then stays.
bool Form::moveFocus(bool backward)
{
    const std::vector<WinControl*> stops = tabStops();
    if (stops.empty())
        return false;
    const HWND focus = GetFocus();
    auto current = std::find_if(stops.begin(), stops.end(), [&](const WinControl* c) {
        // IsChild covers controls made of several windows, where the focus is on an inner one.
        return c->created() && (c->handle() == focus || IsChild(c->handle(), focus));
    });
    std::size_t next = 0;
    if (current != stops.end()) {
        const std::size_t at = static_cast<std::size_t>(current - stops.begin());
        // Both ways wrap round. With 3 stops, going back from 0 gives (0 + 3 - 1) % 3 = 2; adding
        // the size first keeps the unsigned value from going below zero. If no stop has the focus,
        // it goes to the first one, or to the last when moving backward.
        next = backward ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    } else if (backward) {
        next = stops.size() - 1;
    }
    SetFocus(stops[next]->handle());
    // An edit box shows its whole text selected when Tab takes the focus there.
    SendMessageA(stops[next]->handle(), EM_SETSEL, 0, -1);
    return true;
}

LRESULT CALLBACK Form::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
        // Stored already here, while CreateWindowExA is still running, so a handle() call made by
        // a message during creation returns this window.
        form->window_.reset(window);
    }
    auto* form = reinterpret_cast<Form*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE have no form yet, and those that come once window_ no
    // longer holds this window must not reach it.
    if (form && form->window_.get() == window)
        return form->handleMessage(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT Form::handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills everything
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        if (WinControl* control = controlOf(reinterpret_cast<HWND>(lParam)))
            if (const HBRUSH brush = control->colour(dc))
                return reinterpret_cast<LRESULT>(brush);
        if (message == WM_CTLCOLORBTN || message == WM_CTLCOLORSTATIC) {
            SetBkColor(dc, color());
            return reinterpret_cast<LRESULT>(brush_.get());
        }
        break;
    }
    case WM_COMMAND:
        if (closed_)
            return 0; // a closed form's controls and menu do nothing
        if (lParam) {
            if (WinControl* control = controlOf(reinterpret_cast<HWND>(lParam)))
                application_.guard([&] { control->command(HIWORD(wParam)); });
        } else if (menuBar_) {
            // A menu item clicked (0) or its accelerator (1).
            if (MenuItem* item = menuBar_->item(LOWORD(wParam)))
                item->choose();
        }
        return 0;
    case WM_NOTIFY: {
        if (closed_)
            break;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (WinControl* control = controlOf(header->hwndFrom)) {
            LRESULT result = 0;
            application_.guard([&] { result = control->notify(*header); });
            return result;
        }
        break;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (closed_)
            return 0;
        if (WinControl* control = controlOf(reinterpret_cast<HWND>(lParam))) {
            application_.guard([&] { control->scroll(LOWORD(wParam)); });
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        if (!closed_)
            mouseButton(message, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: a press and a hold end where they are.
        if (reinterpret_cast<HWND>(lParam) != window) {
            captured_ = nullptr;
            endMouseHold(true);
        }
        return 0;
    case WM_CANCELMODE:
        // The system cancels what the mouse is doing (a box comes up, the
        // window is disabled).
        captured_ = nullptr;
        endMouseHold(true);
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == window && LOWORD(lParam) == HTCLIENT && setCursor())
            return TRUE;
        break;
    case WM_TIMER:
        for (Timer* timer : timers_)
            if (timer->id() == wParam) {
                timer->tick();
                return 0;
            }
        return 0;
    case WM_CLOSE:
        // A close request (the close box, Alt+F4, SC_CLOSE, another program)
        // waits while a message box or another modal window is up: its
        // answer comes first. A disabled form waits for what disabled it.
        requestClose();
        return 0;
    case WM_WINDOWPOSCHANGED:
        // However the window came to be shown, the program has its taskbar
        // entry from then on.
        if (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_SHOWWINDOW)
            application_.formShown(*this);
        break;
    case WM_DROPFILES:
        dropFiles(wParam);
        return 0;
    case WM_ENDSESSION:
        if (wParam)
            application_.terminate();
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            // Another window (Alt+Tab, the Windows key, a program coming
            // up): a drag ends where it is.
            endMouseHold(true);
            const HWND focus = GetFocus();
            if (focus && IsChild(window, focus))
                focus_ = focus;
        } else {
            restoreFocus();
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void Form::restoreFocus()
{
    const HWND window = handle();
    // Since it was remembered the control may have been destroyed, hidden or disabled, or its
    // handle given to a window elsewhere; then the first tab stop is taken, in the order
    // arrangeTabOrder has set up.
    if (focus_ && IsWindow(focus_) && IsChild(window, focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_)) {
        SetFocus(focus_);
        return;
    }
    if (const HWND first = GetNextDlgTabItem(window, nullptr, FALSE))
        SetFocus(first);
}

void Form::paint()
{
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(handle(), &ps);
    // Drawn off screen first, so moving pictures do not flicker.
    BitmapHandle buffer(CreateCompatibleBitmap(dc, clientWidth(), clientHeight()));
    // If the bitmap cannot be made nothing is drawn, but BeginPaint and EndPaint still mark the
    // area as painted; otherwise WM_PAINT would come again without end.
    if (buffer) {
        MemoryDC memory(dc, buffer.get());
        // Only what needs painting is drawn: a moving picture costs its old
        // and new places, not the whole form.
        IntersectClipRect(memory.get(), ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
        FillRect(memory.get(), &ps.rcPaint, brush_.get());
        for (const Picture* picture : pictures_)
            if (picture->visible())
                picture->paint(memory.get());
        BitBlt(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
               ps.rcPaint.bottom - ps.rcPaint.top, memory.get(), ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
    }
    EndPaint(handle(), &ps);
}

// Hidden and disabled pictures let the mouse through to whatever lies beneath them.
Picture* Form::pictureAt(int x, int y) const
{
    for (auto it = pictures_.rbegin(); it != pictures_.rend(); ++it)
        if ((*it)->visible() && (*it)->enabled() && (*it)->bounds().contains(x, y))
            return *it;
    return nullptr;
}

void Form::mouseButton(UINT message, int x, int y)
{
    if (Picture* target = held_ ? held_ : captured_ ? captured_ : pictureAt(x, y))
        pictureMouse(*target, message, x, y);
    // The form hears every release, also one that no picture took.
    const bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP || message == WM_MBUTTONUP;
    if (release && onMouseUp) {
        const MouseButton button = message == WM_LBUTTONUP   ? MouseButton::left
                                   : message == WM_RBUTTONUP ? MouseButton::right
                                                             : MouseButton::middle;
        application_.guard([&] { onMouseUp(button, x, y); });
    }
}

void Form::pictureMouse(Picture& target, UINT message, int x, int y)
{
    // Relative to the picture, which may lie anywhere in 32 bits: a
    // captured picture far off the form gets the nearest representable place.
    const auto relative = [](int to, int from) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(to) - from, INT_MIN, INT_MAX));
    };
    const int px = relative(x, target.left());
    const int py = relative(y, target.top());
    const auto run = [&](const auto& handler, auto... arguments) {
        if (handler)
            application_.guard([&] { handler(arguments...); });
    };
    switch (message) {
    case WM_LBUTTONDOWN:
        // The pressed picture gets the moves and the release until the button goes up.
        captured_ = &target;
        SetCapture(handle());
        run(target.onMouseDown, MouseButton::left, px, py);
        break;
    case WM_LBUTTONUP: {
        const bool pressedHere = captured_ == &target;
        if (captured_) {
            captured_ = nullptr;
            if (!held_) // a hold keeps the capture
                ReleaseCapture();
        }
        if (pressedHere && target.bounds().contains(x, y))
            run(target.onClick);
        run(target.onMouseUp, MouseButton::left, px, py);
        break;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        run(target.onMouseDown, message == WM_RBUTTONDOWN ? MouseButton::right : MouseButton::middle, px, py);
        break;
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        run(target.onMouseUp, message == WM_RBUTTONUP ? MouseButton::right : MouseButton::middle, px, py);
        break;
    case WM_MOUSEMOVE:
        run(target.onMouseMove, px, py);
        break;
    default:
        break;
    }
}

void Form::dropFiles(WPARAM dropHandle)
{
    const auto drop = reinterpret_cast<HDROP>(dropHandle);
    application_.guard([&] {
        // The drop is let go whatever the handler does.
        struct Finish {
            HDROP drop;
            ~Finish()
            {
                // A destructor that lets an exception out ends the program, so it is stopped here.
                try {
                    finishDrop(drop);
                } catch (...) {
                }
            }
        } finish{drop};
        // finish exists by now, so a refused drop is released on this way out as well.
        if (!layout_.acceptsFiles || !onDropFiles || !IsWindowEnabled(handle()))
            return;
        std::vector<SystemPath> paths;
        for (const std::wstring& path : droppedPaths(drop))
            paths.push_back(systemPathOf(path));
        onDropFiles(paths);
    });
}

bool Form::setCursor()
{
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(handle(), &p);
    const Picture* picture = held_ ? held_ : captured_ ? captured_ : pictureAt(p.x, p.y);
    if (!picture || picture->cursor() == Cursor::arrow)
        return false;
    SetCursor(LoadCursor(nullptr, picture->cursor() == Cursor::hand ? IDC_HAND : IDC_NO));
    return true;
}

} // namespace kit
