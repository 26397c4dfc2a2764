#pragma once
// qlbyiso and other programs run as their own processes, and the folders
// and files the tests give them.
#include <filesystem>
#include <string>
#include <vector>

namespace isotest {

namespace fs = std::filesystem;

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program with these arguments, standard output and error caught.
Outcome runProgram(const std::string& program, const std::vector<std::string>& args);
// The qlbyiso built beside this test program.
std::string qlbyiso();
Outcome runQlbyiso(const std::vector<std::string>& args);

// A path as the programs take it and say it: UTF-8.
std::string text(const fs::path& path);
// A name or path given as UTF-8 text.
fs::path pathOf(const std::string& utf8);
#ifdef _WIN32
std::wstring wideText(const std::string& utf8);
#endif

// A new empty folder, removed with everything in it at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

void writeFile(const fs::path& path, const std::string& bytes);
std::string readFile(const fs::path& path);
// The names in a folder, sorted.
std::vector<std::string> names(const fs::path& folder);

} // namespace isotest
