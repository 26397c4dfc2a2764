// The platform layer on Linux and other POSIX systems.
#include "iso/platform.h"

#include "kit/failure.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace iso::platform {

namespace {

std::string systemError(int code = errno)
{
    return std::strerror(code);
}

struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
};

std::atomic<bool> interruptFlag{false};

void writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return; // nowhere left to say it
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

extern "C" void onInterrupt(int)
{
    interruptFlag = true;
}

// Whether the open file is still the one the path names.
bool stillAt(int fd, const std::string& path)
{
    struct stat opened{}, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// An exclusive lock that a run holds on its temporary file while it writes;
// the system drops it when the run ends, however it ends.
bool lock(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace

const PathStyle pathStyle = posixPaths;

Status status(const std::string& path)
{
    struct stat st{};
    Status s;
    if (::stat(path.c_str(), &st) != 0) {
        s.error = systemError();
        return s;
    }
    s.kind = S_ISREG(st.st_mode) ? Kind::file : S_ISDIR(st.st_mode) ? Kind::folder : Kind::other;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.modified = st.st_mtime;
    if (s.kind == Kind::folder)
        s.identity = {static_cast<std::uint64_t>(st.st_dev) + 1, static_cast<std::uint64_t>(st.st_ino)};
    return s;
}

std::vector<Listed> SystemFolders::list(const std::string& folder)
{
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        throw kit::Failure(folder + ": cannot list the folder: " + systemError());
    std::vector<Listed> entries;
    errno = 0;
    while (const dirent* d = readdir(dir.get())) {
        const std::string name = d->d_name;
        if (name != "." && name != "..")
            entries.push_back({name, status(join(folder, name))});
        errno = 0;
    }
    if (errno != 0)
        throw kit::Failure(folder + ": cannot list the folder: " + systemError());
    return entries;
}

std::string join(const std::string& folder, const std::string& name)
{
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string SystemFolders::join(const std::string& folder, const std::string& name) const
{
    return platform::join(folder, name);
}

std::string absolute(const std::string& path)
{
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    // Not there yet: its folder must be.
    const std::string part = folderPart(path, posixPaths);
    const char* const folder = part.empty() ? "." : part.c_str();
    char* real = realpath(folder, nullptr);
    if (!real)
        throw kit::Failure(std::string(folder) + ": " + systemError());
    const std::string resolved = join(real, lastName(path, posixPaths));
    std::free(real);
    return resolved;
}

InputFile::InputFile(const std::string& path) : path_(path), handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (handle_ < 0)
        throw kit::Failure(path + ": cannot open the file: " + systemError());
    posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
}

InputFile::~InputFile()
{
    ::close(static_cast<int>(handle_));
}

std::size_t InputFile::read(Byte* data, std::size_t size)
{
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), data, size);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw kit::Failure(path_ + ": cannot read the file: " + systemError());
    }
}

std::unique_ptr<FileReader> SystemFiles::open(const SourceNode& file)
{
    return std::make_unique<InputFile>(file.path);
}

std::unique_ptr<OutputFile> OutputFile::claim(const std::string& path)
{
    // Each turn either takes the name or removes a file of it that no run
    // holds; another run doing the same at the same time makes it turn again.
    for (int turn = 0; turn < 100; ++turn) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (lock(fd) && stillAt(fd, path))
                return std::make_unique<OutputFile>(Key(), path, fd);
            ::close(fd); // another run took it for one left behind and removed it
            continue;
        }
        if (errno != EEXIST)
            throw kit::Failure(path + ": cannot create the file: " + systemError());
        const int old = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (old < 0) {
            if (errno == ENOENT)
                continue;
            throw kit::Failure(path + ": cannot remove the file that an earlier run left: " + systemError());
        }
        if (!lock(old)) {
            const int code = errno;
            ::close(old);
            if (code == EWOULDBLOCK)
                return nullptr;
            throw kit::Failure(path + ": cannot lock the file: " + systemError(code));
        }
        // Left by a run that is gone.
        if (stillAt(old, path) && ::unlink(path.c_str()) != 0) {
            const int code = errno;
            ::close(old);
            throw kit::Failure(path + ": cannot remove the file that an earlier run left: " + systemError(code));
        }
        ::close(old);
    }
    throw kit::Failure(path + ": cannot create the file: other runs keep taking its name");
}

OutputFile::~OutputFile()
{
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

void OutputFile::write(const Byte* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(static_cast<int>(handle_), data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw kit::Failure(path_ + ": cannot write: " + systemError());
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

void OutputFile::commit(const std::string& target)
{
    // The lock stays with a second descriptor until the file has its name,
    // so that no other run takes it for one left behind.
    const int fd = static_cast<int>(handle_);
    const int held = ::dup(fd);
    if (held < 0)
        throw kit::Failure(path_ + ": cannot write: " + systemError());
    handle_ = held;
    if (::close(fd) != 0)
        throw kit::Failure(path_ + ": cannot write: " + systemError());
    if (std::rename(path_.c_str(), target.c_str()) != 0)
        throw kit::Failure(target + ": cannot put the image in place: " + systemError());
    ::close(held);
    handle_ = -1;
}

void OutputFile::discard() noexcept
{
    ::unlink(path_.c_str()); // still held: no other run's file
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

unsigned processId()
{
    return static_cast<unsigned>(getpid());
}

std::int64_t now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

void writeOut(std::string_view text)
{
    writeAll(STDOUT_FILENO, text);
}

void writeError(std::string_view text)
{
    writeAll(STDERR_FILENO, text);
}

bool stderrIsConsole()
{
    return isatty(STDERR_FILENO) == 1;
}

void catchInterrupts()
{
    struct sigaction action{};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
    // A reader of standard output that has gone makes a write fail, not the run.
    std::signal(SIGPIPE, SIG_IGN);
}

bool interrupted()
{
    return interruptFlag;
}

// A terminal on POSIX stays when a program ends.
bool consoleIsOwn()
{
    return false;
}

void waitForKey() {}

} // namespace iso::platform
