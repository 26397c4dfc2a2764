// The launcher in the test process: whatever the shell does, including not
// being there at all, the program shows its message when nothing opened and
// then ends.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/failure.h"
#include "kit/system_libraries.h"
#include "startup/unit_Start.h"
#include "test_form.h"
#include "window_checks.h"

namespace {

// Each row of a table puts one of three replacement shell functions in place, runs StartTarget on
// a path in the test process, and then checks the shared call counter, the message box and whether
// the application has ended. The fixture zeroes the counter before a case and takes the
// replacement out after it, so no case depends on the one before.
int shellCalls = 0;

bool shellMissing(HWND, const std::wstring&, const wchar_t*)
{
    ++shellCalls;
    // Leaves by an exception where shellFails returns false; both rows expect the same message.
    throw kit::Failure("The system function ShellExecuteA is missing");
}

bool shellFails(HWND, const std::wstring&, const wchar_t*)
{
    ++shellCalls;
    return false;
}

bool shellOpens(HWND, const std::wstring&, const wchar_t*)
{
    ++shellCalls;
    return true;
}

struct Launcher : KitTest {
    Launcher() { shellCalls = 0; }
    ~Launcher() override { kit::replaceShellOpenForTests(nullptr); }
};

struct ShellCase {
    const char* name;
    kit::ShellOpenFunction shell;
    const char* path;
    int calls;
    bool message;
};

class LauncherCases : public Launcher, public testing::WithParamInterface<ShellCase> {};

TEST_P(LauncherCases, ShowsItsMessageWhenNothingOpenedAndAlwaysEnds)
{
    const ShellCase& c = GetParam();
    kit::replaceShellOpenForTests(c.shell);
    std::optional<desk::BoxAnswerer> box;
    // The answerer has to exist before StartTarget runs, because a message box holds up its caller
    // until somebody answers it.
    if (c.message)
        box.emplace();
    StartTarget(c.path);
    EXPECT_EQ(shellCalls, c.calls);
    if (c.message) {
        const auto seen = box->seen();
        ASSERT_TRUE(seen) << "no message";
        EXPECT_EQ(seen->text, "could not execute file or open dir");
        EXPECT_FALSE(seen->hasIcon);
    } else {
        desk::pump(300);
        EXPECT_EQ(desk::findMessageBox(), std::nullopt);
    }
    EXPECT_TRUE(application.terminated()) << "the program must end";
}

// DoNothing pairs the throwing function with a path that must not reach the shell: a call would
// raise the counter to 1, and the row expects 0 and no message.
INSTANTIATE_TEST_SUITE_P(Cases, LauncherCases,
                         testing::Values(ShellCase{"ShellMissing", shellMissing, "C:\\some file.txt", 1, true},
                                         ShellCase{"ShellFails", shellFails, "C:\\some file.txt", 1, true},
                                         ShellCase{"ShellOpens", shellOpens, "C:\\some file.txt", 1, false},
                                         ShellCase{"DoNothing", shellMissing, "..\\-", 0, false}),
                         [](const testing::TestParamInfo<ShellCase>& info) { return info.param.name; });

} // namespace
