// disc_image_bench FOLDER RUNS QLBYISO_EXE OUT_FOLDER (under Wine, from
// tools/bench-iso): the editor's way to a disc image (the writer linked into
// the program, its progress window shown and the program's messages handled
// between pieces, as "Disc Image" writes) against qlbyiso.exe on the same
// folder and against a plain copy of the same bytes (every file of the
// folder read and written one after another into one file, through a 1 MiB
// buffer); and the writer in this process with no window, to tell the
// window's share from the writer's. Runs in turns after one unmeasured run
// of each; prints medians.
#include "create/disc_image_command.h"
#include "create/disc_image_job.h"
#include "create/unit_DiscImage.h"
#include "editor/unit_Editor.h"
#include "kit/application.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double editorRun(kit::Application& application, const std::string& folder, const std::string& image)
{
    const Clock::time_point start = Clock::now();
    const qlby::DiscImageJob job(folder);
    // As the command does once the image's place is chosen.
    job.checkTarget(image);
    Tform_DiscImage* progress = nullptr;
    application.createForm(progress);
    const std::string failed = qlby::writeDiscImage(application, *progress, job, image);
    const double taken = seconds(start);
    progress->close();
    application.processMessages();
    if (!failed.empty()) {
        std::fprintf(stderr, "the editor's image failed: %s\n", failed.c_str());
        std::exit(1);
    }
    return taken;
}

// The same writer in this process with no window: where the editor's time goes.
double bareRun(const std::string& folder, const std::string& image)
{
    const Clock::time_point start = Clock::now();
    const qlby::DiscImageJob job(folder);
    job.write(image, qlby::discImageTime(), {});
    return seconds(start);
}

double qlbyisoRun(const std::string& qlbyiso, const std::string& folder, const std::string& image)
{
    std::string command = "\"" + qlbyiso + "\" \"" + folder + "\" \"" + image + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const Clock::time_point start = Clock::now();
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", qlbyiso.c_str());
        std::exit(1);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    const double taken = seconds(start);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (code != 0) {
        std::fprintf(stderr, "qlbyiso.exe failed (%lu)\n", static_cast<unsigned long>(code));
        std::exit(1);
    }
    return taken;
}

void copyInto(HANDLE out, const std::string& folder, std::vector<char>& buffer, std::uint64_t& bytes)
{
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            copyInto(out, path, buffer, bytes);
            continue;
        }
        HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        DWORD got = 0, written = 0;
        while (ReadFile(in, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) && got > 0) {
            WriteFile(out, buffer.data(), got, &written, nullptr);
            bytes += got;
        }
        CloseHandle(in);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

double copyRun(const std::string& folder, const std::string& copy, std::uint64_t& bytes)
{
    std::vector<char> buffer(1 << 20);
    const Clock::time_point start = Clock::now();
    HANDLE out = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    bytes = 0;
    copyInto(out, folder, buffer, bytes);
    CloseHandle(out);
    return seconds(start);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: disc_image_bench FOLDER RUNS QLBYISO_EXE OUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1], qlbyiso = argv[3], out = argv[4];
    const int runs = std::max(1, std::atoi(argv[2]));
    const std::string editorImage = out + "\\editor.iso", qlbyisoImage = out + "\\qlbyiso.iso", copy = out + "\\copy.bin";
    kit::Application application;
    application.setTitle("CD-Quillbay");
    // The editor is the main window, as in the program: closing a progress
    // window then ends nothing.
    application.createForm(form_Editor).show();
    std::vector<double> editor, bare, tool, plain;
    std::uint64_t copied = 0;
    for (int run = 0; run <= runs; ++run) {
        const double e = editorRun(application, folder, editorImage);
        DeleteFileA(editorImage.c_str());
        const double b = bareRun(folder, editorImage);
        DeleteFileA(editorImage.c_str());
        const double q = qlbyisoRun(qlbyiso, folder, qlbyisoImage);
        DeleteFileA(qlbyisoImage.c_str());
        const double c = copyRun(folder, copy, copied);
        DeleteFileA(copy.c_str());
        if (run == 0)
            continue; // warms the caches
        editor.push_back(e);
        bare.push_back(b);
        tool.push_back(q);
        plain.push_back(c);
    }
    const double e = median(editor), q = median(tool), c = median(plain);
    std::printf("folder: %s, %.1f MB of files, %d runs of each (medians)\n", folder.c_str(), copied / 1048576.0, runs);
    std::printf("  editor's Disc Image   %7.3f s\n", e);
    std::printf("  the same, no window   %7.3f s\n", median(bare));
    std::printf("  qlbyiso.exe           %7.3f s\n", q);
    std::printf("  plain copy            %7.3f s\n", c);
    std::printf("  editor / plain copy   %7.3f   (goal: at most 1.1)\n", e / c);
    std::printf("  editor / qlbyiso      %7.3f\n", e / q);
    return 0;
}
