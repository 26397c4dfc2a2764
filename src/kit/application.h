#pragma once
// The application object: owns every window, runs the message loop, knows the
// main window and the title, and reports failures of event handlers.
#include "kit/handler.h"
#include "kit/handles.h"

#include <exception>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class Form;

class Application {
public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object of this run.
    static Application& current();

    // The taskbar text and the caption of every message box and error box.
    void setTitle(std::string title);
    const std::string& title() const { return title_; }

    // The hidden window that stands for the application (taskbar entry,
    // owner of every form).
    HWND handle() const { return window_.get(); }

    // Creates a window of class T, makes `instance` refer to it, then runs its
    // creation handler inside the guard. The first window whose creation,
    // handler included, finishes becomes the main window. When a form closed
    // for good is freed, `instance` is set to nullptr if it still refers to it.
    // Arguments after the instance go to T's constructor after the application.
    template <class T, class... Arguments>
    T& createForm(T*& instance, Arguments&&... arguments);

    Form* mainForm() const { return mainForm_; }

    // Set at start: the main window is made visible when the loop starts.
    bool showMainForm = true;

    // Runs the message loop until terminate(); returns at once when that was
    // called before.
    void run();
    // Stops the message loop as soon as control is back in it. The windows go
    // when the application object does, without their close handlers.
    void terminate();
    bool terminated() const { return terminated_; }
    // One step of the loop: keys that belong to a form's menu shortcuts or
    // move the focus go there, everything else to its window. Then, when no
    // handler is under way, the forms closed for good are freed.
    void dispatch(MSG& message);

    // Runs an event or creation handler; a failure is reported in the error
    // box and the program goes on.
    template <class F>
    void guard(F&& handler) noexcept;

    // The error box: the failure's text (with a full stop by the rule of
    // errorBoxText), the stop icon, one OK button.
    void showError(std::string_view failureText) noexcept;
    // The plain message box: centred, the title as caption, one OK button, no icon.
    void messageBox(std::string_view text) noexcept;
    // The same box with Yes and No, Yes the default: true for Yes.
    bool question(std::string_view text) noexcept;

    // Handles the messages waiting now and returns without waiting for more:
    // long work on the program's thread calls it often, so that its windows
    // repaint and take clicks meanwhile.
    void processMessages();

    // The program icon (resource 1) and the windows' default font.
    HICON programIcon() const { return icon_.get(); }
    HFONT defaultFont() const { return font_.get(); }

    // While one exists, the program waits for a modal window (a message
    // box, a modal form, a system dialog): every form but `except` and the
    // application window are disabled, and close requests wait.
    class ModalScope {
    public:
        ModalScope(Application& application, HWND except, const Form* modalForm = nullptr);
        ~ModalScope();
        ModalScope(const ModalScope&) = delete;
        ModalScope& operator=(const ModalScope&) = delete;

    private:
        Application& application_;
        std::vector<HWND> disabled_;
    };

    // Shows the form and waits for it: the program's other forms and the
    // application window are disabled, and a loop of its own runs until the
    // form is hidden or the application ends.
    void runModal(Form& form);

    // Whether a message box (or another modal run) is up: the program's
    // other windows wait for its answer.
    bool modal() const { return !modalRuns_.empty(); }
    // Whether a close request may reach the form now: nothing modal is up,
    // or the form is itself the newest modal run.
    bool mayClose(const Form& form) const { return modalRuns_.empty() || modalRuns_.back() == &form; }

    // Called by forms.
    void formShown(Form& form);
    void formClosed(Form& form);

private:
    // Counts the handlers under way: a form closed for good is freed only
    // once none is, so no handler outlives its form.
    class HandlerRun {
    public:
        explicit HandlerRun(Application& application) : application_(application) { ++application_.handlersRunning_; }
        ~HandlerRun() { --application_.handlersRunning_; }
        HandlerRun(const HandlerRun&) = delete;
        HandlerRun& operator=(const HandlerRun&) = delete;

    private:
        Application& application_;
    };

    struct OwnedForm {
        std::unique_ptr<Form> form;
        Handler<void()> forget; // clears the instance that refers to it
    };

    // The window the taskbar entry stands for: the main window while it is
    // visible, else the first visible form.
    Form* frontForm() const;
    void route(MSG& message);
    void releaseClosedForms();
    int showBox(const std::string& text, UINT type) noexcept;
    // Disables every form but `except` and the application window; gives
    // back what it disabled.
    std::vector<HWND> disableAllBut(HWND except);
    void adopt(std::unique_ptr<Form> form, Handler<void()> forget);
    void creationFinished(Form& form);
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);

    std::string title_;
    WindowHandle window_;
    IconHandle icon_;
    FontHandle font_;
    bool comInitialised_ = false;
    std::vector<OwnedForm> forms_;
    std::vector<Form*> closedForGood_; // closed, waiting to be freed
    int handlersRunning_ = 0;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
    std::vector<const Form*> modalRuns_; // newest last; nullptr for a message box
};

template <class T, class... Arguments>
T& Application::createForm(T*& instance, Arguments&&... arguments)
{
    auto owned = std::make_unique<T>(*this, std::forward<Arguments>(arguments)...);
    T& form = *owned;
    instance = &form;
    adopt(std::move(owned), [&instance, &form] {
        if (instance == &form)
            instance = nullptr;
    });
    creationFinished(form);
    return form;
}

template <class F>
void Application::guard(F&& handler) noexcept
{
    const HandlerRun running(*this);
    try {
        handler();
    } catch (const std::bad_alloc&) {
        showError("Out of memory");
    } catch (const std::exception& failure) {
        showError(failure.what());
    } catch (...) {
        showError("Unknown failure");
    }
}

} // namespace kit
