// What a long run shows on the console: the progress line on a terminal,
// the warning for an image too large for a CD, and Ctrl+C, which leaves
// nothing behind.
#include "program.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace isotest;
using testing::HasSubstr;

// qlbyiso with standard error on `errFd` and standard output in a file, or
// on `outFd` when that is given.
pid_t start(const std::vector<std::string>& args, int errFd, const fs::path& out, int outFd = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    if (outFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string exe = qlbyiso();
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int exitCode(pid_t pid)
{
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Everything readable from the descriptor until the writer closes it.
std::string drain(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

struct Shown {
    int exitCode;
    std::string text;
};

// qlbyiso with standard error on a terminal: what the terminal shows.
Shown onTerminal(const std::vector<std::string>& args, const fs::path& out)
{
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(terminal, 0);
    EXPECT_EQ(grantpt(terminal), 0);
    EXPECT_EQ(unlockpt(terminal), 0);
    const int side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    EXPECT_GE(side, 0);
    const pid_t pid = start(args, side, out);
    close(side);
    const std::string text = drain(terminal); // ends with EIO once qlbyiso is gone
    close(terminal);
    return {exitCode(pid), text};
}

// A folder with one file of that size, stored sparse.
fs::path folderWithFile(const TempFolder& work, std::uintmax_t size)
{
    const fs::path cd = work / "cd";
    fs::create_directories(cd);
    writeFile(cd / "film.mpg", "");
    fs::resize_file(cd / "film.mpg", size);
    return cd;
}

TEST(Console, ALongImageShowsItsProgressOnATerminal)
{
    TempFolder work("console");
    const fs::path cd = folderWithFile(work, 40 << 20);
    const Shown shown = onTerminal({cd.string(), (work / "cd.iso").string()}, work / "out.txt");
    ASSERT_EQ(shown.exitCode, 0) << shown.text;

    // Lines overwrite each other with a carriage return; the last one stays.
    std::vector<int> percents;
    const std::regex line("\\rwriting ([0-9]+)% of 40\\.[0-9] MB");
    for (std::sregex_iterator it(shown.text.begin(), shown.text.end(), line), end; it != end; ++it)
        percents.push_back(std::stoi((*it)[1]));
    ASSERT_GE(percents.size(), 10u) << shown.text;
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(shown.text.back(), '\n');
    EXPECT_THAT(readFile(work / "out.txt"), HasSubstr(": 1 file in 0 folders, 40.0 MB"));
}

TEST(Console, ASmallImageOrAnErrorStreamThatIsNoTerminalGetsNoProgressLine)
{
    TempFolder work("console");
    const fs::path cd = folderWithFile(work, 40 << 20);
    const Outcome toFile = runQlbyiso({cd.string(), (work / "cd.iso").string()});
    EXPECT_EQ(toFile.exitCode, 0);
    EXPECT_EQ(toFile.err, "");

    fs::resize_file(cd / "film.mpg", 8 << 20);
    const Shown small = onTerminal({cd.string(), (work / "cd.iso").string()}, work / "out.txt");
    EXPECT_EQ(small.exitCode, 0);
    EXPECT_EQ(small.text, "");
}

// The warning comes before the image is written; Ctrl+C then stops the run
// and removes the unfinished image.
TEST(Console, AnImageTooLargeForACdIsNamedAndCtrlCLeavesNothingBehind)
{
    TempFolder work("console");
    const fs::path cd = work / "cd";
    fs::create_directories(cd);
    writeFile(cd / "disc.bin", "");
    fs::resize_file(cd / "disc.bin", 360000ull * 2048); // with the directories, beyond a CD

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = start({cd.string(), (work / "cd.iso").string()}, pipeFds[1], work / "out.txt");
    close(pipeFds[1]);
    std::string said;
    char buffer[4096];
    while (said.find('\n') == std::string::npos) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        said.append(buffer, static_cast<std::size_t>(n));
    }
    kill(pid, SIGINT);
    said += drain(pipeFds[0]);
    close(pipeFds[0]);

    EXPECT_EQ(exitCode(pid), 1);
    // 16 system sectors, 3 descriptors, 4 path tables, 2 root directories
    // and the file's 360,000 sectors.
    EXPECT_THAT(said, testing::StartsWith("qlbyiso: warning: the image is 703.2 MB (737,331,200 bytes, 360,025 "
                                          "sectors), more than a 700 MB CD holds (360,000 sectors); it needs a DVD\n"));
    EXPECT_THAT(said, HasSubstr("stopped before the image was complete; no image was written"));
    EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "out.txt"}));
}

// Whether the process has a folder below `top` open: it is scanning.
bool listing(pid_t pid, const fs::path& top)
{
    std::error_code ignored;
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
        const fs::path target = fs::read_symlink(fd.path(), ignored);
        if (target.string().starts_with(top.string() + "/"))
            return true;
    }
    return false;
}

// Ctrl+C and the termination signals stop the scan as well, before any
// image is begun.
TEST(Console, CtrlCOrTerminationDuringTheScanStopsIt)
{
    TempFolder work("console");
    const fs::path cd = work / "cd";
    for (int i = 0; i < 100; ++i)
        for (int k = 0; k < 100; ++k)
            fs::create_directories(cd / ("d" + std::to_string(i)) / ("e" + std::to_string(k)));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t pid = start({cd.string(), (work / "cd.iso").string()}, pipeFds[1], work / "out.txt");
        close(pipeFds[1]);
        bool scanning = false;
        for (int i = 0; i < 2000 && !scanning; ++i) {
            scanning = listing(pid, cd);
            if (!scanning)
                usleep(1000);
        }
        EXPECT_TRUE(scanning) << "the scan was seen";
        kill(pid, signal);
        const std::string said = drain(pipeFds[0]);
        close(pipeFds[0]);
        EXPECT_EQ(exitCode(pid), 1) << signal;
        EXPECT_EQ(said, "qlbyiso: stopped before the image was complete; no image was written\n") << signal;
        EXPECT_EQ(names(work.path()), (std::vector<std::string>{"cd", "out.txt"}));
    }
}

// The image is complete and in place before its summary is said: a reader
// of standard output that has gone changes nothing.
TEST(Console, AFullImageIsASuccessWhenItsSummaryCannotBeSaid)
{
    TempFolder work("console");
    const fs::path cd = folderWithFile(work, 1 << 20);
    int outPipe[2];
    ASSERT_EQ(pipe(outPipe), 0);
    close(outPipe[0]); // the reader has ended
    const int err = open((work / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = start({cd.string(), (work / "cd.iso").string()}, err, work / "unused", outPipe[1]);
    close(outPipe[1]);
    close(err);
    EXPECT_EQ(exitCode(pid), 0);
    EXPECT_EQ(readFile(work / "err.txt"), "");
    EXPECT_EQ(fs::file_size(work / "cd.iso") % 2048, 0u);
    EXPECT_GT(fs::file_size(work / "cd.iso"), 1u << 20);
}

} // namespace
