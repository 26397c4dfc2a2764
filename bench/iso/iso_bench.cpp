// Benchmark of qlbyiso against xorriso -as mkisofs -J on the same folder.
//
//   iso_bench make FOLDER MEGABYTES
//     a CD folder of about that size: Autorun.inf and _QLBY, 3,000 small
//     files in nested folders (a third of the bytes) and four large ones;
//     folders of any size hold the same files, only longer or shorter
//   iso_bench run FOLDER RUNS QLBYISO XORRISO
//     runs both programs in turns, each writing its image beside FOLDER,
//     and prints the median time of each, their ratio and each one's peak
//     resident memory
//
// A first run of each, not counted, brings the folder into the page cache.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t smallFiles = 3000;

// Deterministic contents that do not compress or repeat.
class Random {
public:
    std::uint64_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

void writeRandomFile(const fs::path& path, std::uint64_t size, Random& random)
{
    std::ofstream out(path, std::ios::binary);
    std::vector<std::uint64_t> block(8192);
    while (size > 0) {
        for (std::uint64_t& word : block)
            word = random.next();
        const std::uint64_t n = std::min<std::uint64_t>(size, block.size() * 8);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(n));
        size -= n;
    }
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

int make(const fs::path& folder, std::uint64_t megabytes)
{
    Random random;
    fs::remove_all(folder);
    fs::create_directories(folder / "_QLBY");
    std::ofstream(folder / "Autorun.inf", std::ios::binary)
        << "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n";
    writeRandomFile(folder / "_QLBY" / "qlby.exe", 360000, random);
    std::ofstream(folder / "_QLBY" / "qlby.ini", std::ios::binary) << "click\r\n3\r\n225\r\n380\r\n..\\Photos\r\n";
    writeRandomFile(folder / "_QLBY" / "Welcome.jpg", 120000, random);
    writeRandomFile(folder / "_QLBY" / "Enter.jpg", 9000, random);

    // The same files whatever the size: only their lengths grow with it.
    const std::uint64_t total = megabytes << 20;
    const std::uint64_t smallBytes = total / 3;
    const std::uint64_t average = smallBytes / smallFiles;
    std::uint64_t files = 0;
    for (int album = 0; files < smallFiles; ++album) {
        const fs::path dir = folder / "Photos" / ("Year " + std::to_string(2000 + album / 12)) /
                             ("Album " + std::to_string(album % 12 + 1) + " & friends");
        fs::create_directories(dir);
        for (int i = 0; i < 40 && files < smallFiles; ++i, ++files)
            writeRandomFile(dir / ("Picture number " + std::to_string(i) + " of the album.jpg"),
                            average / 2 + random.below(average + 1), random);
    }
    const std::uint64_t large = total - total / 3;
    fs::create_directories(folder / "Videos");
    for (int i = 0; i < 4; ++i, ++files)
        writeRandomFile(folder / "Videos" / ("Film " + std::to_string(i + 1) + ".mpg"), large / 4, random);
    std::printf("%s: %llu MB in %llu files\n", folder.c_str(), static_cast<unsigned long long>(megabytes),
                static_cast<unsigned long long>(files + 5));
    return 0;
}

struct Measured {
    double seconds = 0;
    double cpuSeconds = 0; // user and system
    long peakKilobytes = 0;
};

// Runs the program quietly and measures its wall time, processor time and
// peak memory.
Measured measure(const std::vector<std::string>& command)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(command[0] + " failed");
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return {std::chrono::duration<double>(end - start).count(), seconds(usage.ru_utime) + seconds(usage.ru_stime),
            usage.ru_maxrss};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int run(const fs::path& folder, int runs, const std::string& qlbyiso, const std::string& xorriso)
{
    const fs::path ours = folder.string() + "-qlbyiso.iso", theirs = folder.string() + "-xorriso.iso";
    const std::vector<std::string> qlbyisoCommand{qlbyiso, folder.string(), ours.string()};
    const std::vector<std::string> xorrisoCommand{xorriso, "-as", "mkisofs", "-J", "-quiet", "-o", theirs.string(),
                                                  folder.string()};
    std::vector<double> times[2], cpu[2];
    long peak[2] = {0, 0};
    for (int i = -1; i < runs; ++i) {
        for (const int which : {0, 1}) {
            fs::remove(which == 0 ? ours : theirs);
            const Measured m = measure(which == 0 ? qlbyisoCommand : xorrisoCommand);
            if (i < 0)
                continue; // warming up
            times[which].push_back(m.seconds);
            cpu[which].push_back(m.cpuSeconds);
            peak[which] = std::max(peak[which], m.peakKilobytes);
        }
    }
    const std::uintmax_t ourSize = fs::file_size(ours), theirSize = fs::file_size(theirs);
    fs::remove(ours);
    fs::remove(theirs);
    std::printf("folder %s, %d runs of each, medians\n", folder.c_str(), runs);
    const char* const names[2] = {"qlbyiso", "xorriso -as mkisofs -J"};
    const std::uintmax_t sizes[2] = {ourSize, theirSize};
    for (const int which : {0, 1})
        std::printf("%-22s  time %7.3f s  processor %7.3f s  peak memory %5.1f MiB  image %llu bytes\n", names[which],
                    median(times[which]), median(cpu[which]), peak[which] / 1024.0,
                    static_cast<unsigned long long>(sizes[which]));
    std::printf("time ratio qlbyiso / xorriso: %.3f (goal: at most 1.2)\n", median(times[0]) / median(times[1]));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "make")
            return make(args[1], std::stoull(args[2]));
        if (args.size() == 5 && args[0] == "run")
            return run(args[1], std::stoi(args[2]), args[3], args[4]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "iso_bench: %s\n", failure.what());
        return 1;
    }
    std::fprintf(stderr, "usage: iso_bench make FOLDER MEGABYTES | run FOLDER RUNS QLBYISO XORRISO\n");
    return 2;
}
