/*
 * Asks for one line of text in a form run modally, and gives back that text or nothing. The text
 * field and the buttons get a new window procedure as soon as their windows exist, which offers
 * Enter, Escape and Tab to the form before the control sees them. Accepting stores the text and
 * then hides the form; cancelling hides it with the result unset. The new procedure finds the form
 * and the control's original procedure in properties of the window.
 */
#include "kit/input_box.h"

#include "kit/application.h"
#include "kit/button.h"
#include "kit/control.h"
#include "kit/form.h"

namespace kit {

namespace {

constexpr const char* boxProperty = "QlbyInputBox";
constexpr const char* originalProcedure = "QlbyInputBoxProc";

class InputBoxForm;
void takeKeys(HWND window, InputBoxForm& box);

// The prompt: plain static text.
class PromptText : public WinControl {
public:
    PromptText(Form& form, const ControlLayout& layout, const std::string& text)
        : WinControl(form, layout, "STATIC", text, SS_LEFT | SS_NOPREFIX)
    {
    }
};

// The one-line text field.
class TextField : public WinControl {
public:
    // The box and the form are the same object passed twice: InputBoxForm is still incomplete
    // here, so the compiler cannot yet convert it to a Form.
    TextField(InputBoxForm& box, Form& form, const ControlLayout& layout)
        : WinControl(form, layout, "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE), box_(box)
    {
    }

protected:
    void windowCreated() override { takeKeys(handle(), box_); }

private:
    InputBoxForm& box_;
};

// A push button that takes the box's keys; the default one wears the thick frame.
class BoxButton : public Button {
public:
    BoxButton(InputBoxForm& box, Form& form, const ControlLayout& layout, const std::string& caption, bool isDefault)
        : Button(form, layout, caption), box_(box), default_(isDefault)
    {
    }

protected:
    void windowCreated() override
    {
        Button::windowCreated();
        if (default_)
            SendMessageA(handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        // Comes after the base class's own set-up, so whatever procedure that leaves in place is
        // the one keyProc passes messages on to.
        takeKeys(handle(), box_);
    }

private:
    InputBoxForm& box_;
    bool default_;
};

FormLayout boxLayout(const std::string& caption)
{
    FormLayout layout;
    layout.clientWidth = 320;
    layout.clientHeight = 100;
    layout.border = Border::single;
    layout.systemMenu = true;
    // Above every form of the program, stay-on-top ones included, as a
    // message box is: it is asked from such forms (the directory chooser).
    layout.stayOnTop = true;
    layout.caption = caption;
    return layout;
}

class InputBoxForm : public Form {
public:
    InputBoxForm(Application& application, const std::string& caption, const std::string& prompt)
        : Form(application, boxLayout(caption)), prompt_(*this, {.bounds = {10, 10, 300, 16}}, prompt)
    {
        ok_.onClick = [this] { accept(); };
        cancel_.onClick = [this] { hide(); };
    }

    void accept()
    {
        // Stored even when the field is empty: OK then gives an empty string, which the caller can
        // tell from the missing value of a cancelled box.
        result = text_.text();
        hide();
    }

    // Enter, Escape and Tab, which no dialog manager handles for this form.
    // True when the key was the box's.
    bool key(HWND from, WPARAM key)
    {
        switch (key) {
        case VK_RETURN:
            // Enter presses the focused button, or else the default one.
            if (from == cancel_.handle())
                hide();
            else
                accept();
            return true;
        case VK_ESCAPE:
            hide();
            return true;
        case VK_TAB: {
            // GetKeyState is negative while Shift is down, which turns the search backward. The
            // search wraps round at either end.
            const HWND next = GetNextDlgTabItem(handle(), from, GetKeyState(VK_SHIFT) < 0);
            if (next)
                SetFocus(next);
            // Arriving in the field by Tab selects all its text, as in a dialog, so that typing
            // replaces it.
            if (next == text_.handle())
                SendMessageA(next, EM_SETSEL, 0, -1);
            return true;
        }
        default:
            return false;
        }
    }

    std::optional<std::string> result;

private:
    // As members, the controls are destroyed before the Form base they were built on.
    PromptText prompt_;
    TextField text_{*this, *this, {.bounds = {10, 32, 300, 22}, .tabOrder = 0}};
    BoxButton ok_{*this, *this, {.bounds = {150, 66, 75, 25}, .tabOrder = 1}, "OK", true};
    BoxButton cancel_{*this, *this, {.bounds = {235, 66, 75, 25}, .tabOrder = 2}, "Cancel", false};
};

// Stands in front of the procedure of the field and both buttons. What it does not take goes on to
// the original procedure.
LRESULT CALLBACK keyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto original = reinterpret_cast<WNDPROC>(GetPropA(window, originalProcedure));
    auto* box = static_cast<InputBoxForm*>(GetPropA(window, boxProperty));
    switch (message) {
    case WM_KEYDOWN:
        if (box && (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)) {
            bool taken = false;
            box->application().guard([&] { taken = box->key(window, wParam); });
            if (taken)
                return 0;
        }
        break;
    case WM_CHAR:
        // The characters of those keys would only make the field beep.
        if (wParam == '\r' || wParam == '\x1b' || wParam == '\t')
            return 0;
        break;
    // The last message the window gets. The original procedure was read from its property above,
    // so the call below still reaches it after the properties are gone.
    case WM_NCDESTROY:
        RemovePropA(window, boxProperty);
        RemovePropA(window, originalProcedure);
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        break;
    default:
        break;
    }
    return CallWindowProcA(original, window, message, wParam, lParam);
}

// To be called once for a window: a second call would store keyProc as its own original procedure,
// and it would then call itself without end.
void takeKeys(HWND window, InputBoxForm& box)
{
    // Both properties are set before the procedure is replaced, because keyProc needs the original
    // one for the first message it passes on.
    SetPropA(window, boxProperty, &box);
    SetPropA(window, originalProcedure,
             reinterpret_cast<HANDLE>(GetWindowLongPtrA(window, GWLP_WNDPROC)));
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(keyProc));
}

} // namespace

std::optional<std::string> inputBox(Application& application, const std::string& caption,
                                    const std::string& prompt)
{
    // The box lives in this function and its layout does not ask to be freed on close, so the
    // result can still be read after the modal run.
    InputBoxForm box(application, caption, prompt);
    application.runModal(box);
    return box.result;
}

} // namespace kit
