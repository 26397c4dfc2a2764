#pragma once
// The image writer of qlbyiso as the editor uses it. The program's text is
// ANSI (Windows-1252); the writer's is UTF-8: this is the one place where
// text crosses between the two, paths on the way in, names and messages on
// the way out.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace iso {
class ImageJob;
}

namespace qlby {

// ANSI text as the writer takes it, and the writer's text as the program
// shows it (what the code page lacks as "?", what a window would act on
// escaped as qlbyiso shows it).
std::string writerText(std::string_view ansi);
std::string programText(std::string_view utf8);

struct DiscImageHooks {
    std::function<void(std::uint64_t written, std::uint64_t total)> progress;
    std::function<bool()> stop; // true: stop, and no image
};

class DiscImageJob {
public:
    // Reads the folder and lays the image out, labelled as `qlbyiso FOLDER`
    // labels it. Throws kit::Failure with the program's text naming the first
    // thing the image cannot hold, before anything is written.
    DiscImageJob(const std::string& folder, const std::function<bool()>& stop = {});
    ~DiscImageJob();
    DiscImageJob(const DiscImageJob&) = delete;
    DiscImageJob& operator=(const DiscImageJob&) = delete;

    // An image named after a device, inside the folder (by any name), or in
    // place of a folder: kit::Failure. The image's folder is compared by
    // identity with the folders read, not read again.
    void checkTarget(const std::string& image) const;
    std::vector<std::string> warnings() const;
    std::uint64_t totalBytes() const;
    std::size_t files() const;
    std::size_t folders() const; // below the top one
    // The path of the file being written at that byte; "" while none is.
    std::string fileAt(std::uint64_t offset) const;
    // Writes the image with `created` as its time (Unix seconds, see
    // iso::imageTime) and puts it in place; on any failure, or a stop, the
    // unfinished image goes and an older file there stays. kit::Failure.
    void write(const std::string& image, std::int64_t created, const DiscImageHooks& hooks) const;

private:
    std::string folder_; // the writer's text
    std::unique_ptr<iso::ImageJob> job_;
};

// The time the image records (iso::imageTime).
std::int64_t discImageTime();

} // namespace qlby
