#pragma once
// A top-level window of the program: fixed client size, border style, colour,
// caption and icon, with creation, show and close handlers. Its pictures are
// painted areas drawn by the form; its other controls are child windows.
#include "kit/handler.h"
#include "kit/handles.h"
#include "kit/picture.h"
#include "kit/picture_fit.h"
#include "kit/system_path.h"

#include <string>
#include <vector>

namespace kit {

class Application;
class MenuBar;
class Timer;
class WinControl;

// What a form holds for as long as it is open, say the editor's lock on its
// menu: taken when the form is shown, given back by the kit when it closes,
// whichever way it is closed (its own button, the close box, Alt+F4, a close
// message from outside), after its close handler has run.
struct HeldLock {
    Handler<void()> take;
    Handler<void()> giveBack;
};

// Stands for the system's button-face colour wherever a colour is asked for.
inline constexpr COLORREF buttonFace = 0xFF000000;

enum class Border {
    none,   // no frame and no title bar
    single, // fixed size, title bar
};

struct FormLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    Border border = Border::single;
    bool systemMenu = true;  // the close box with the window menu and icon
    bool stayOnTop = false;
    COLORREF color = buttonFace;
    std::string caption;
    bool programIcon = true;
    bool acceptsFiles = false; // files and folders may be dropped on it from the shell
    // Made for one showing, as a dialog opened anew each time is: once
    // closed, the form is freed (its windows, fonts, brushes and pictures)
    // as soon as control is back in the message loop.
    bool freedOnClose = false;
    // Held from its showing to its close; it must outlive the form.
    const HeldLock* heldLock = nullptr;
};

class Form {
public:
    Form(Application& application, const FormLayout& layout);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // The window, made now if it was not yet: a form whose window nothing
    // needs (a start window never shown) costs no window at all.
    HWND handle() const;
    bool created() const { return static_cast<bool>(window_); }
    Application& application() const { return application_; }

    // Runs the show handler when the window was hidden, then shows and
    // activates it.
    void show();
    void hide();
    // Shows the window at the top of the top-most band, above the top-most
    // windows that came up since; activates it only when asked. A form that
    // shows itself this way takes its lock as show() does.
    void raiseToTopmost(bool activate);
    // Closes the form: a hold or capture of the mouse inside it ends (a
    // scroll bar's thumb held, a picture's drag), the close handler runs,
    // the window is hidden, and closing the main window ends the
    // application. A form freed on close lives on until its handlers have
    // returned. Until it is shown again, its controls and pictures take
    // nothing: a message still on its way to them is dropped.
    void close();
    // A close request, as the close box, Alt+F4, WM_CLOSE or the taskbar's
    // Close make it: onCloseRequest, or close() without one; nothing while
    // the form is disabled or a modal window is up.
    void requestClose();
    bool freedOnClose() const { return layout_.freedOnClose; }
    bool visible() const;
    // A disabled form takes no input at all, its close box included.
    void setEnabled(bool enabled);
    bool enabled() const;

    void setColor(COLORREF color);
    COLORREF color() const; // the colour drawn, button face resolved
    void setCaption(const std::string& caption);
    std::string caption() const;

    // Outer bounds on the screen, frame included.
    Rect bounds() const;
    void setPosition(int left, int top);
    int clientWidth() const { return layout_.clientWidth; }
    int clientHeight() const { return layout_.clientHeight; }

    Handler<void()> onCreate;
    Handler<void()> onShow;
    Handler<void()> onClose;
    // Files and folders dropped on the form from the shell, while it takes
    // drops; a drop while it is disabled (a modal window is up) is let go.
    Handler<void(const std::vector<SystemPath>&)> onDropFiles;
    // Whether a drag from the shell may end here: off, the shell shows that
    // it cannot, and a drop that still arrives is let go.
    void setAcceptsFiles(bool accepts);
    bool acceptsFiles() const { return layout_.acceptsFiles; }
    // What a close request does (the close box, Alt+F4, WM_CLOSE or
    // SC_CLOSE from outside): the form's own way out, say its Cancel
    // button's handler. Without one the form just closes. A disabled form,
    // and any form while a modal window is up, takes no close request.
    Handler<void()> onCloseRequest;
    // Every button release in the form, wherever it is (relative to the
    // client area), after the picture under the cursor or holding the mouse
    // had it.
    Handler<void(MouseButton, int x, int y)> onMouseUp;

    // The picture holding the mouse (Picture::holdMouse), if any; the hold
    // ends, the cursor freed, and onMouseHoldLost runs when `lost`.
    void holdMouse(Picture& picture, const ScreenEdges& area);
    Picture* mouseHolder() const { return held_; }
    void endMouseHold(bool lost);

    // For the controls of this form. A child control gets its ID here.
    void attach(Picture& picture);
    void detach(Picture& picture);
    int attach(WinControl& control);
    void detach(WinControl& control);
    void attach(MenuBar& menuBar);
    void detach(MenuBar& menuBar);
    int newControlId() { return nextControlId_++; }
    // The form's child controls, bottom to top.
    const std::vector<WinControl*>& controls() const { return controls_; }
    void bringToFront(WinControl& control);
    // Runs the menu item with this Ctrl shortcut, if the form has one and it
    // is enabled; true when the key belongs to an item, enabled or not.
    bool shortcut(char ctrlKey);
    // The same for a function key pressed alone (5 for F5).
    bool functionKeyShortcut(int number);
    // Gives the window back its laid-out client size after its menu bar
    // changed height.
    void keepClientSize();
    UINT_PTR attach(Timer& timer);
    void detach(Timer& timer);
    void invalidate(const Rect& area);
    // Makes the child windows that do not exist yet and stacks them in tab
    // order, those brought to the front on top; showing the form does it.
    void arrangeTabOrder();
    // Moves the focus to the next (or previous) control in the tab order,
    // as the Tab key does; false when the form has none.
    bool moveFocus(bool backward);
    // The controls that Tab reaches now, in their order.
    std::vector<WinControl*> tabStops() const;

private:
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);
    LRESULT handleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void paint();
    WinControl* controlOf(HWND child) const;
    Picture* pictureAt(int x, int y) const;
    void mouseButton(UINT message, int x, int y);
    void dropFiles(WPARAM drop); // an HDROP
    void pictureMouse(Picture& target, UINT message, int x, int y);
    bool setCursor();
    void restoreFocus();
    void takeLock();
    void giveBackLock();

    Application& application_;
    FormLayout layout_; // as laid out, with caption and colour as set since
    mutable WindowHandle window_;
    BrushHandle brush_;
    std::vector<Picture*> pictures_;    // bottom to top
    std::vector<WinControl*> controls_; // bottom to top: in creation order, then as brought to front
    std::vector<WinControl*> broughtToFront_; // the latest last
    MenuBar* menuBar_ = nullptr;
    int nextControlId_ = 100;
    std::vector<Timer*> timers_;
    UINT_PTR nextTimerId_ = 1;
    Picture* captured_ = nullptr; // receives the mouse after a left-button press
    Picture* pressed_ = nullptr;  // where the left button went down, for clicks
    Picture* held_ = nullptr;     // holds the mouse for a drag
    bool closed_ = false;         // closed and not shown since: its controls take nothing
    HWND focus_ = nullptr;        // the child that had the focus when the form was left
    bool holdsLock_ = false;      // layout_.heldLock taken and not yet given back
};

} // namespace kit
