// Scroll bars on a real form: what arrow, page and thumb moves of the mouse
// and the keys do to the position and how often the change handler runs; the
// range kept by the program's calls; the enabled state kept by range changes.
#include <gtest/gtest.h>

#include "desktop.h"
#include "kit/scroll_bar.h"
#include "test_form.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ScrollBarTest : KitTest {
    TestForm* form = nullptr;
    ScrollBarTest()
    {
        TestForm::nextLayout = {340, 220, kit::Border::single, true, false, kit::buttonFace, "Scroll bars", true};
        application.createForm(form);
    }
    void showForm()
    {
        form->show();
        desk::waitUntil([&] { return form->visible(); });
        desk::pump(150);
    }
};

// Positions seen by the change handler, one entry per call.
struct Recorder {
    explicit Recorder(kit::ScrollBar& bar) : bar(bar)
    {
        bar.onChange = [this] { seen.push_back(this->bar.position()); };
    }
    kit::ScrollBar& bar;
    std::vector<int> seen;
};

// The parts of a bar on the screen, from the system's own layout.
struct BarGeometry {
    RECT bar{};      // screen
    int arrow = 0;   // length of an arrow button
    int thumbFrom = 0, thumbTo = 0; // along the bar, from its start
    bool vertical = false;
    // A screen point at `along` pixels from the bar's start, on its middle line.
    POINT at(int along) const
    {
        if (vertical)
            return {(bar.left + bar.right) / 2, bar.top + along};
        return {bar.left + along, (bar.top + bar.bottom) / 2};
    }
    int length() const { return vertical ? bar.bottom - bar.top : bar.right - bar.left; }
    int thumbMiddle() const { return (thumbFrom + thumbTo) / 2; }
};

BarGeometry geometry(const kit::ScrollBar& bar, bool vertical)
{
    SCROLLBARINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_TRUE(GetScrollBarInfo(bar.handle(), OBJID_CLIENT, &info));
    BarGeometry g;
    g.vertical = vertical;
    GetWindowRect(bar.handle(), &g.bar);
    g.arrow = info.dxyLineButton;
    g.thumbFrom = info.xyThumbTop;
    g.thumbTo = info.xyThumbBottom;
    return g;
}

// Absolute input moves, as the desktop helpers make them.
void sendMouse(DWORD flags, POINT at = {})
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_MOVE) {
        const int width = GetSystemMetrics(SM_CXSCREEN);
        const int height = GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = static_cast<LONG>((at.x * 65536LL + width - 1) / width);
        input.mi.dy = static_cast<LONG>((at.y * 65536LL + height - 1) / height);
    }
    SendInput(1, &input, sizeof(input));
}

// The moves still to make in a drag, and the release after them.
struct DragPlan {
    std::vector<POINT> moves;
    std::size_t next = 0;
    bool released = false;
    // Done once, in place of the move of this index (the bar still held).
    std::size_t actionAt = SIZE_MAX;
    std::function<void()> action;
};
DragPlan* plan = nullptr;

void CALLBACK dragStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!plan || plan->released) {
        KillTimer(nullptr, timer);
        return;
    }
    if (plan->next == plan->actionAt && plan->action) {
        std::exchange(plan->action, nullptr)();
        return;
    }
    if (plan->next < plan->moves.size()) {
        sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, plan->moves[plan->next++]);
        return;
    }
    sendMouse(MOUSEEVENTF_LEFTUP);
    plan->released = true;
}

// A press at `from`, moves in steps to `to`, and the release. A press on a
// scroll bar starts the system's tracking loop in this thread, so the moves
// and the release come from a timer of this thread, which that loop serves:
// one move per tick, as a hand makes them (moves queued together would be
// merged into one).
void drag(POINT from, POINT to, int steps, std::size_t actionAt = SIZE_MAX, std::function<void()> action = nullptr)
{
    DragPlan steps_;
    steps_.actionAt = actionAt;
    steps_.action = std::move(action);
    for (int i = 1; i <= steps; ++i)
        steps_.moves.push_back({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    desk::moveCursor(from.x, from.y);
    plan = &steps_;
    sendMouse(MOUSEEVENTF_LEFTDOWN);
    const UINT_PTR timer = SetTimer(nullptr, 0, 80, dragStep);
    desk::waitUntil([&] { return steps_.released; }, 10000);
    desk::pump(150);
    KillTimer(nullptr, timer);
    plan = nullptr;
    if (!steps_.released)
        sendMouse(MOUSEEVENTF_LEFTUP);
}

enum class Act { lineBack, lineOn, pageBack, pageOn, thumbToEnd, thumbToStart, thumbFarOff };

struct UserRow {
    const char* what;
    bool vertical;
    int max;
    int start;
    Act act;
    int end;
    // The handler's calls: exactly these positions, or (for thumb drags) at
    // least this many calls, ending at `end`, each a step in one direction.
    std::vector<int> calls;
    int atLeastCalls = 0;
};

void act(const kit::ScrollBar& bar, bool vertical, Act what)
{
    const BarGeometry g = geometry(bar, vertical);
    const auto clickAt = [](POINT p) { desk::clickInOneGo(p.x, p.y); desk::pump(100); };
    // Between the thumb and an arrow: the page area.
    const int pageBefore = (g.arrow + g.thumbFrom) / 2;
    const int pageAfter = (g.thumbTo + g.length() - g.arrow) / 2;
    POINT beyondEnd = g.at(g.length() + 20);
    POINT beforeStart = g.at(-20);
    POINT farOff = g.at(g.thumbMiddle());
    (vertical ? farOff.x : farOff.y) += 400;
    switch (what) {
    case Act::lineBack: clickAt(g.at(g.arrow / 2)); break;
    case Act::lineOn: clickAt(g.at(g.length() - g.arrow / 2)); break;
    case Act::pageBack: clickAt(g.at(pageBefore)); break;
    case Act::pageOn: clickAt(g.at(pageAfter)); break;
    case Act::thumbToEnd: drag(g.at(g.thumbMiddle()), beyondEnd, 8); break;
    case Act::thumbToStart: drag(g.at(g.thumbMiddle()), beforeStart, 8); break;
    case Act::thumbFarOff: drag(g.at(g.thumbMiddle()), farOff, 6); break;
    }
}

TEST_F(ScrollBarTest, MouseActionsMoveThePositionAndRunTheHandlerOncePerChange)
{
    const std::vector<UserRow> rows{
        {"arrow on", false, 100, 50, Act::lineOn, 51, {51}},
        {"arrow back", false, 100, 50, Act::lineBack, 49, {49}},
        {"page on", false, 100, 50, Act::pageOn, 60, {60}},
        {"page back", false, 100, 50, Act::pageBack, 40, {40}},
        {"page on near the end", false, 100, 95, Act::pageOn, 100, {100}},
        {"page back near the start", false, 100, 4, Act::pageBack, 0, {0}},
        {"arrow back at 0", false, 100, 0, Act::lineBack, 0, {}},
        {"arrow on at max", false, 100, 100, Act::lineOn, 100, {}},
        {"arrow on with max 0", false, 0, 0, Act::lineOn, 0, {}},
        {"thumb dragged to the end", false, 100, 0, Act::thumbToEnd, 100, {}, 4},
        {"thumb dragged to the start", false, 100, 100, Act::thumbToStart, 0, {}, 4},
        {"thumb dragged far off is put back", false, 100, 30, Act::thumbFarOff, 30, {}},
        {"vertical arrow on", true, 450, 0, Act::lineOn, 1, {1}},
        {"vertical arrow back", true, 450, 7, Act::lineBack, 6, {6}},
        {"vertical page on", true, 450, 7, Act::pageOn, 17, {17}},
        {"vertical thumb dragged to the end", true, 450, 0, Act::thumbToEnd, 450, {}, 4},
        {"thumb dragged over a range beyond 16 bits", false, 200000, 0, Act::thumbToEnd, 200000, {}, 4},
    };
    kit::ScrollBar horizontal(*form, {.bounds = {10, 10, 300, 17}, .tabOrder = 0});
    kit::ScrollBar vertical(*form, {.bounds = {300, 40, 17, 170}, .tabOrder = 1}, {.vertical = true});
    showForm();
    for (const UserRow& row : rows) {
        SCOPED_TRACE(row.what);
        kit::ScrollBar& bar = row.vertical ? vertical : horizontal;
        bar.onChange = nullptr;
        bar.setMax(row.max);
        bar.setPosition(row.start);
        desk::pump(50);
        Recorder recorder(bar);
        act(bar, row.vertical, row.act);
        EXPECT_EQ(bar.position(), row.end);
        EXPECT_EQ(GetScrollPos(bar.handle(), SB_CTL), row.end) << "the thumb shows the position";
        if (row.atLeastCalls == 0) {
            EXPECT_EQ(recorder.seen, row.calls);
        } else {
            // Reported while dragged, not only at the release: positions
            // between the start and the end. (Under Wine's virtual desktop
            // the cursor briefly falls back to its previous place after a
            // move, so a drag may go a step back and on again.)
            EXPECT_GE(static_cast<int>(recorder.seen.size()), row.atLeastCalls);
            ASSERT_FALSE(recorder.seen.empty());
            EXPECT_EQ(recorder.seen.back(), row.end);
            std::set<int> between;
            for (const int p : recorder.seen)
                if (p > std::min(row.start, row.end) && p < std::max(row.start, row.end))
                    between.insert(p);
            EXPECT_GE(static_cast<int>(between.size()), row.atLeastCalls - 1) << testing::PrintToString(recorder.seen);
            EXPECT_NE(recorder.seen.front(), row.start) << "a call is a change";
            for (std::size_t i = 1; i < recorder.seen.size(); ++i)
                EXPECT_NE(recorder.seen[i], recorder.seen[i - 1]) << "a call is a change";
        }
    }
}

TEST_F(ScrollBarTest, KeysMoveAFocusedBar)
{
    struct KeyRow {
        WORD key;
        int end;
        bool called;
    };
    const std::vector<KeyRow> rows{
        {VK_RIGHT, 21, true}, {VK_LEFT, 20, true},  {VK_NEXT, 30, true}, {VK_PRIOR, 20, true},
        {VK_END, 100, true},  {VK_RIGHT, 100, false}, {VK_HOME, 0, true}, {VK_LEFT, 0, false},
    };
    kit::ScrollBar bar(*form, {.bounds = {10, 10, 300, 17}, .tabOrder = 0});
    bar.setMax(100);
    bar.setPosition(20);
    showForm();
    SetFocus(bar.handle());
    ASSERT_EQ(GetFocus(), bar.handle());
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.key);
        Recorder recorder(bar);
        desk::pressKey(row.key);
        desk::pump(80);
        EXPECT_EQ(bar.position(), row.end);
        EXPECT_EQ(recorder.seen, row.called ? std::vector<int>{row.end} : std::vector<int>{});
        EXPECT_EQ(GetFocus(), bar.handle()) << "the keys stay with the bar";
    }
}

struct ProgramRow {
    const char* what;
    int max;      // set first
    int position; // then set
    int endMax;
    int endPosition;
    int calls; // of the two calls together
};

void runProgramRows(kit::ScrollBar& bar, const std::vector<ProgramRow>& rows)
{
    for (const ProgramRow& row : rows) {
        SCOPED_TRACE(row.what);
        int calls = 0;
        bar.onChange = [&] { ++calls; };
        bar.setMax(row.max);
        bar.setPosition(row.position);
        EXPECT_EQ(bar.max(), row.endMax);
        EXPECT_EQ(bar.position(), row.endPosition);
        EXPECT_EQ(calls, row.calls);
        if (bar.created()) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_ALL;
            ASSERT_TRUE(GetScrollInfo(bar.handle(), SB_CTL, &info));
            EXPECT_EQ(info.nMin, 0);
            EXPECT_EQ(info.nMax, row.endMax);
            EXPECT_EQ(info.nPos, row.endPosition);
            EXPECT_EQ(info.nPage, 0u);
        }
    }
}

// Each row starts where the one before ended.
const std::vector<ProgramRow> programRows{
    {"a position beyond max goes to max", 450, 500, 450, 450, 1},
    {"the same position again", 450, 450, 450, 450, 0},
    {"a negative position goes to 0", 450, -3, 450, 0, 1},
    {"a negative max counts as 0", -5, 0, 0, 0, 0},
    {"max 0 keeps every position at 0", 0, 7, 0, 0, 0},
    {"inside the range", 450, 300, 450, 300, 1},
    {"a smaller max moves the position", 100, 100, 100, 100, 1},
    {"a larger max keeps it", 1000, 100, 1000, 100, 0},
    {"max 0 moves it to 0", 0, 0, 0, 0, 1},
    {"beyond 16 bits", 70000, 69999, 70000, 69999, 1},
};

TEST_F(ScrollBarTest, TheProgramsValuesAreKeptInsideTheRangeOnAShownBar)
{
    kit::ScrollBar bar(*form, {.bounds = {10, 10, 300, 17}, .tabOrder = 0});
    showForm();
    runProgramRows(bar, programRows);
}

TEST_F(ScrollBarTest, ValuesSetBeforeTheWindowExistsFollowTheSameRulesAndReachIt)
{
    kit::ScrollBar bar(*form, {.bounds = {10, 10, 300, 17}, .tabOrder = 0}, {.vertical = true});
    runProgramRows(bar, programRows);
    ASSERT_FALSE(bar.created());
    bar.setMax(450);
    bar.setPosition(123);
    showForm();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(bar.handle(), SB_CTL, &info));
    EXPECT_EQ(info.nMax, 450);
    EXPECT_EQ(info.nPos, 123);
    EXPECT_TRUE(GetWindowLongA(bar.handle(), GWL_STYLE) & SBS_VERT);
    EXPECT_TRUE(GetWindowLongA(bar.handle(), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(ScrollBarTest, RangeChangesKeepTheEnabledStateTheProgramSet)
{
    kit::ScrollBar onBar(*form, {.bounds = {10, 10, 300, 17}, .tabOrder = 0});
    kit::ScrollBar offBar(*form, {.bounds = {10, 40, 300, 17}, .tabOrder = 1, .enabled = false});
    onBar.setMax(0);
    offBar.setMax(0);
    showForm();
    for (const int max : {0, 450, 0, 450, -5, 450}) {
        SCOPED_TRACE(max);
        onBar.setMax(max);
        offBar.setMax(max);
        EXPECT_TRUE(IsWindowEnabled(onBar.handle()));
        EXPECT_FALSE(IsWindowEnabled(offBar.handle()));
        EXPECT_TRUE(IsWindowVisible(onBar.handle()));
        EXPECT_TRUE(IsWindowVisible(offBar.handle()));
    }
    // The enabled bar takes clicks after its range was empty; the disabled
    // one takes none.
    Recorder onSeen(onBar), offSeen(offBar);
    act(onBar, false, Act::lineOn);
    act(offBar, false, Act::lineOn);
    EXPECT_EQ(onSeen.seen, std::vector<int>{1});
    EXPECT_TRUE(offSeen.seen.empty());
    offBar.setEnabled(true);
    act(offBar, false, Act::lineOn);
    EXPECT_EQ(offSeen.seen, std::vector<int>{1});
}

} // namespace

namespace {

// Closed while its scroll bar is held (Alt+F4 with the thumb or an arrow
// pressed): the form ends the bar's tracking as it closes, and what the
// bar would still say afterwards reaches no handler.
struct HeldPart {
    const char* name;
    bool thumb; // else the arrow at the end, held down
};

class ClosedWhileHeld : public ScrollBarTest, public testing::WithParamInterface<HeldPart> {};

TEST_P(ClosedWhileHeld, TheBarStopsActingWhenItsFormCloses)
{
    showForm(); // the main form stays; the second one closes
    TestForm::nextLayout = {340, 220, kit::Border::single, false, false, kit::buttonFace, "Held", true};
    TestForm* second = nullptr;
    application.createForm(second);
    kit::ScrollBar bar(*second, {.bounds = {20, 20, 300, 20}, .tabOrder = 0});
    bar.setMax(100);
    bar.setPosition(10);
    Recorder recorder(bar);
    std::size_t seenAtClose = SIZE_MAX;
    second->onClose = [&] { seenAtClose = recorder.seen.size(); };
    second->show();
    desk::waitUntil([&] { return second->visible(); });
    desk::pump(150);
    const BarGeometry g = geometry(bar, false);
    const POINT from = GetParam().thumb ? g.at(g.thumbMiddle()) : g.at(g.length() - g.arrow / 2);
    const POINT to = GetParam().thumb ? g.at(g.length() - g.arrow - 2) : from;
    drag(from, to, 10, 3, [] { desk::queueChord({VK_MENU}, VK_F4); });
    EXPECT_FALSE(second->visible()) << "Alt+F4 closed it";
    ASSERT_NE(seenAtClose, SIZE_MAX);
    EXPECT_GT(seenAtClose, 0u) << "the bar moved while it was held";
    EXPECT_EQ(recorder.seen.size(), seenAtClose) << "nothing after the close";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(form->visible()) << "the other form stays";
}

INSTANTIATE_TEST_SUITE_P(Parts, ClosedWhileHeld,
                         testing::Values(HeldPart{"Thumb", true}, HeldPart{"Arrow", false}),
                         [](const testing::TestParamInfo<HeldPart>& info) { return std::string(info.param.name); });

} // namespace
