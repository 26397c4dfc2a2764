// Soak benchmark: opens each window of the editor's menu and closes it again
// by a close request, many times over, as a long session does; prints what
// the process holds (USER objects, GDI objects, memory) after 10 openings
// and after the last, and the time an opening and close took.
#include "create/unit_Editor_CreateQB.h"
#include "desktop.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_as_BrowseDir.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor.h"
#include "editor/unit_Editor_tutorial.h"
#include "kit/application.h"
#include "resource_counts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Shows a window from the menu, then sends it a close request and waits
// until it is freed; false when either did not happen.
template <class T>
bool openAndClose(kit::MenuItem& item, T*& instance)
{
    // instance is a reference to the form's global pointer, so the waits below see it change when
    // the window is created and when it is freed.
    item.choose();
    if (!desk::waitUntil([&] { return instance && instance->visible(); }))
        return false;
    // The request is posted, not sent, so it is handled by the message loop while waiting and not
    // inside this call. After this line instance may become null at any time and is just compared,
    // not used.
    PostMessageA(instance->handle(), WM_CLOSE, 0, 0);
    return desk::waitUntil([&] { return instance == nullptr; });
}

// The chooser is opened from the autorun settings, so one cycle covers two windows: the settings
// open first, then the chooser, and they close in reverse order. Each step waits for the one
// before, and the first that doesn't happen ends the cycle with false.
bool autorunWithChooser(Tform_Editor& editor)
{
    editor.mnu_Autorun.choose();
    if (!desk::waitUntil([] { return form_Editor_as && form_Editor_as->visible(); }))
        return false;
    form_Editor_as->btn_BrowseCDRootClick();
    if (!desk::waitUntil([] { return form_Editor_as_BrowseDir && form_Editor_as_BrowseDir->visible(); }))
        return false;
    PostMessageA(form_Editor_as_BrowseDir->handle(), WM_CLOSE, 0, 0);
    if (!desk::waitUntil([] { return form_Editor_as_BrowseDir == nullptr; }))
        return false;
    PostMessageA(form_Editor_as->handle(), WM_CLOSE, 0, 0);
    return desk::waitUntil([] { return form_Editor_as == nullptr; });
}

// What is held after a certain number of openings, with the seconds since the first opening of
// that window.
struct Reading {
    desk::ResourceCounts counts;
    double secondsSoFar = 0;
};

long kibibytes(std::size_t bytes)
{
    return static_cast<long>(bytes / 1024);
}

} // namespace

int main(int argc, char** argv)
{
    // At least 10 openings, so that the loop reaches the first reading; text that atoi reads as 0
    // also becomes 10.
    const int openings = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    kit::Application application;
    application.setTitle("CD-Quillbay");
    // Has desk pass messages through the application's own dispatch, so the windows get them as
    // they would from the program's loop.
    desk::dispatchMessagesWith([](MSG& message) { kit::Application::current().dispatch(message); });
    Tform_Editor& editor = application.createForm(form_Editor);
    editor.show();
    desk::waitUntil([&] { return editor.visible(); });
    desk::pump(200);

    struct Window {
        const char* name;
        std::function<bool()> cycle;
    };
    // The form pointers are passed by reference inside the lambdas, so each cycle looks at the
    // pointer's value at that time and not at the one it had when this table was built.
    const Window windows[] = {
        {"tutorial", [&] { return openAndClose(editor.mnu_tutorial, form_editor_tutorial); }},
        {"welcome-screen settings", [&] { return openAndClose(editor.mnu_WelcomeScreen, form_Editor_ws); }},
        {"autorun settings + chooser", [&] { return autorunWithChooser(editor); }},
        {"final review", [&] { return openAndClose(editor.mnu_CreateQB, form_editor_CreateQB); }},
    };
    std::printf("each window opened from the editor's menu and closed by a close request, %d times\n", openings);
    std::printf("USER objects: the system's count (under Wine, which keeps none: the process's windows)\n");
    std::printf("GDI objects: the system's count (under Wine: live entries of the GDI handle table)\n\n");
    std::printf("%-27s %13s %13s %21s %21s %14s\n", "window", "USER 10 / N", "GDI 10 / N", "memory KiB 10 / N",
                "heap bytes 10 / N", "ms an opening");
    int status = 0;
    for (const Window& window : windows) {
        Reading atTen, atEnd;
        const Clock::time_point start = Clock::now();
        for (int i = 1; i <= openings; ++i) {
            // One failed cycle ends the whole program, since a window left open would spoil the
            // counts that follow.
            if (!window.cycle()) {
                std::printf("%s: opening %d did not open or close\n", window.name, i);
                return 1;
            }
            // The first reading waits for the tenth opening, so what is created once and then kept
            // is already in it and doesn't look like growth.
            if (i == 10 || i == openings) {
                Reading& r = i == 10 ? atTen : atEnd;
                // The time is taken before the pump below, so that a reading doesn't include its
                // own 100 ms.
                r.secondsSoFar = std::chrono::duration<double>(Clock::now() - start).count();
                desk::pump(100); // what the last close left to do
                r.counts = desk::resourceCounts();
            }
        }
        // The 0.1 s taken off is the pump of the reading at 10, which falls between the two times.
        // With 500 openings, 0.5 s at the tenth and 25.1 s at the last, this gives 24.5 s over 490
        // openings, or 50 ms each. The max keeps the divisor from being 0.
        const double perOpening =
            (atEnd.secondsSoFar - atTen.secondsSoFar - 0.1) * 1000.0 / std::max(openings - 10, 1);
        std::printf("%-27s %6ld / %-4ld %6ld / %-4ld %10ld / %-8ld %10zu / %-8zu %14.1f\n", window.name,
                    atTen.counts.userObjects, atEnd.counts.userObjects, atTen.counts.gdiObjects,
                    atEnd.counts.gdiObjects, kibibytes(atTen.counts.memoryBytes), kibibytes(atEnd.counts.memoryBytes),
                    atTen.counts.heapBytes, atEnd.counts.heapBytes, perOpening);
        // Any difference in the object counts, down as well as up, makes the exit code 1, but the
        // remaining windows are still measured. Memory and heap bytes vary too much to compare
        // exactly and are printed without being judged.
        if (atEnd.counts.userObjects != atTen.counts.userObjects || atEnd.counts.gdiObjects != atTen.counts.gdiObjects)
            status = 1;
    }
    // Taken back before application is destroyed at the end of main.
    desk::dispatchMessagesWith(nullptr);
    return status;
}
