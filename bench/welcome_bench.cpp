// Benchmark: how long from starting the program until its welcome screen
// shows both pictures, for qlby.exe welcome on a CD folder and for a minimal
// program that does the least the same job needs. Runs alternate; prints the
// median of each, their ratio, qlby.exe's size and its peak working set.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string folderOfThisProgram()
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    // The backslash is kept, so callers append file names directly.
    folder.resize(folder.find_last_of('\\') + 1);
    return folder;
}

bool similar(COLORREF c, COLORREF e)
{
    // A tolerance of 39 in each channel allows for JPEG decoding, yet keeps red and blue apart,
    // which differ by 255 in two channels.
    return std::abs(GetRValue(c) - GetRValue(e)) < 40 && std::abs(GetGValue(c) - GetGValue(e)) < 40 &&
           std::abs(GetBValue(c) - GetBValue(e)) < 40;
}

// Carries the process to look for into findScreen and the window it finds back out; found stays
// null when no window fits.
struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findScreen(HWND window, LPARAM data)
{
    auto& s = *reinterpret_cast<Search*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    RECT client{};
    GetClientRect(window, &client);
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. The size
    // tells the welcome screen from other windows the same process may own. Returning FALSE then
    // ends the enumeration, so the first match is the one kept.
    if (owner == s.process && IsWindowVisible(window) && client.right == 600 && client.bottom == 450) {
        s.found = window;
        return FALSE;
    }
    return TRUE;
}

struct Run {
    // Stays negative when the program didn't start or its pictures didn't show in time; main tests
    // for that.
    double milliseconds = -1;
    SIZE_T peakWorkingSet = 0;
};

// Starts the program and waits until the enter picture (red) and the
// background (blue) show at their places.
Run measure(const std::string& exe, const std::string& arguments, const std::string& folder)
{
    // The quoted program path comes first because a program takes the first word of its command
    // line as its own name; without it, "welcome" would not arrive as an argument.
    std::string commandLine = "\"" + exe + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    // The clock starts before the process is created, so loading the program counts as part of the
    // time.
    const auto begin = Clock::now();
    if (!CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                        &startup, &info))
        return {};
    Run run;
    HDC screen = GetDC(nullptr);
    while (Clock::now() - begin < std::chrono::seconds(20)) {
        // The search starts afresh on each pass, since the window appears some time after the
        // process does.
        Search search{info.dwProcessId, nullptr};
        EnumWindows(findScreen, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            // The enter picture lies at (225, 380) and is 150x40, so (300, 400) is inside it and
            // (100, 100) is on the bare background. Both have to match, so a window that has
            // painted just one picture doesn't stop the clock.
            POINT enter{300, 400}, background{100, 100};
            ClientToScreen(search.found, &enter);
            ClientToScreen(search.found, &background);
            if (similar(GetPixel(screen, enter.x, enter.y), RGB(255, 0, 0)) &&
                similar(GetPixel(screen, background.x, background.y), RGB(0, 0, 255))) {
                run.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
                break;
            }
        }
        // Gives the started program processor time; it also means a time can come out a
        // millisecond or more late.
        Sleep(1);
    }
    ReleaseDC(nullptr, screen);
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    // Read while the process still runs, before it is ended below.
    if (GetProcessMemoryInfo(info.hProcess, &memory, sizeof(memory)))
        run.peakWorkingSet = memory.PeakWorkingSetSize;
    // Ending the process needs no cooperation from its window. The wait after it, of at most 5 s,
    // lets it finish before the next run looks at the same part of the screen.
    TerminateProcess(info.hProcess, 0);
    WaitForSingleObject(info.hProcess, 5000);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    Sleep(200); // let the screen settle before the next run
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // With an even count this is the upper of the two middle values; with none it is 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

void copy(const std::string& from, const std::string& to)
{
    // FALSE lets the copy replace a file left by an earlier run.
    CopyFileA(from.c_str(), to.c_str(), FALSE);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 2 ? std::atoi(argv[2]) : 15;
    // Put straight before the file names, so a folder has to end in its separator.
    const std::string fixtures = argc > 1 ? argv[1] : "";
    const std::string here = folderOfThisProgram();
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string cd = std::string(temp) + "qlby-bench-cd\\";
    const std::string program = cd + "_QLBY\\";
    const std::string minimal = std::string(temp) + "qlby-bench-minimal\\";
    // CreateDirectoryA makes one level at a time, so the outer folder comes before _QLBY. A folder
    // left by an earlier run makes the call fail without harm, as it is already there.
    CreateDirectoryA(cd.c_str(), nullptr);
    CreateDirectoryA(program.c_str(), nullptr);
    CreateDirectoryA(minimal.c_str(), nullptr);
    copy(here + "qlby.exe", program + "qlby.exe");
    copy(here + "minimal_welcome.exe", minimal + "minimal_welcome.exe");
    for (const std::string& folder : {program, minimal}) {
        copy(fixtures + "bg_600x450.jpg", folder + "welcome.jpg");
        copy(fixtures + "enter_150x40.jpg", folder + "enter.jpg");
    }
    // 225 and 380 are the coordinates at which minimal_welcome.cpp paints the enter picture, and
    // measure looks for red in that area; change them together.
    std::ofstream(program + "qlby.ini", std::ios::binary) << "click\r\n3\r\n225\r\n380\r\n..\\-\r\n";

    std::vector<double> qlbyTimes, minimalTimes;
    SIZE_T peak = 0;
    // One run of each first, not counted: the system's caches fill.
    measure(program + "qlby.exe", "welcome", program);
    // Its result is dropped, like that of the run before it.
    measure(minimal + "minimal_welcome.exe", "", minimal);
    for (int i = 0; i < runs; ++i) {
        const Run q = measure(program + "qlby.exe", "welcome", program);
        const Run m = measure(minimal + "minimal_welcome.exe", "", minimal);
        // One run without pictures ends the benchmark, because its -1 would enter the median as a
        // time.
        if (q.milliseconds < 0 || m.milliseconds < 0) {
            std::printf("run %d: a window did not show its pictures\n", i);
            return 1;
        }
        qlbyTimes.push_back(q.milliseconds);
        minimalTimes.push_back(m.milliseconds);
        peak = std::max(peak, q.peakWorkingSet);
    }
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    GetFileAttributesExA((here + "qlby.exe").c_str(), GetFileExInfoStandard, &attributes);
    const double q = median(qlbyTimes), m = median(minimalTimes);
    std::printf("runs each:                  %d, alternating\n", runs);
    std::printf("qlby.exe welcome, median:   %.1f ms\n", q);
    std::printf("minimal program, median:    %.1f ms\n", m);
    std::printf("ratio:                      %.3f (goal: at most 1.10)\n", q / m);
    std::printf("qlby.exe size:              %lu bytes\n", attributes.nFileSizeLow);
    std::printf("welcome peak working set:   %.1f MiB\n", peak / (1024.0 * 1024.0));
    return 0;
}
