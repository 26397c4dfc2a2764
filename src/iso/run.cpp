/*
 * Runs the program from parsed arguments to exit code. Bad arguments are answered with the usage
 * text, while failures during the work arrive as exceptions and become one message on standard
 * error. Making an image goes in order: check the folder, settle and check the target, build the
 * job, print its warnings, write, then print the summary. An interrupt is polled through
 * callbacks, both while the job is built and while it writes.
 */
#include "iso/run.h"

#include "iso/arguments.h"
#include "iso/image_job.h"
#include "iso/platform.h"
#include "iso/report.h"
#include "kit/failure.h"

#include <optional>

namespace iso {

namespace {

constexpr std::string_view keyPrompt = "Press a key to close this window.";

// A line on standard error, its text made safe to show.
void say(const std::string& text)
{
    // The line end is added outside shown(), which would escape it.
    platform::writeError("qlbyiso: " + shown(text) + "\n");
}

// The image named, or FOLDER.iso beside the folder.
std::string imageFor(const Arguments& arguments)
{
    if (!arguments.image.empty())
        return arguments.image;
    if (const auto beside = imageBeside(arguments.folder, platform::pathStyle))
        return *beside;
    // A relative folder may give no name as typed, so its absolute path is tried before giving up.
    if (const auto beside = imageBeside(platform::absolute(arguments.folder), platform::pathStyle))
        return *beside;
    throw kit::Failure(arguments.folder + ": no folder holds it, to put the image beside it; give the image's name");
}

class Progress {
public:
    explicit Progress(std::uint64_t total) : line_(total), shown_(platform::stderrIsConsole() && total >= progressFrom)
    {
    }

    WriteHooks hooks()
    {
        WriteHooks hooks;
        hooks.stop = [] { return platform::interrupted(); };
        // The callback holds `this`, so the hooks must not outlive this object.
        if (shown_)
            hooks.progress = [this](std::uint64_t written, std::uint64_t) {
                if (const auto text = line_.update(written))
                    platform::writeError(*text);
            };
        return hooks;
    }

    // Ends the progress line, finished or not.
    ~Progress()
    {
        if (shown_)
            platform::writeError("\n");
    }

private:
    ProgressLine line_;
    bool shown_;
};

void makeImage(const Arguments& arguments)
{
    checkedFolder(arguments.folder);
    const std::string target = imageFor(arguments);
    const ImageFolder imageFolder = checkImageTarget(arguments.folder, target);
    const ImageJob job(arguments.folder, imageLabels(arguments.folder, arguments.label), imageFolder,
                       [] { return platform::interrupted(); });
    for (const std::string& warning : job.warnings())
        say(warning);
    {
        // The inner block ends the progress line before the summary is printed. When write()
        // throws, the destructor does the same before the error message appears.
        Progress progress(job.totalBytes());
        job.write(target, imageTime(), progress.hooks());
    }
    // The top folder is in the list but not in the summary, hence the minus one.
    const Volume& volume = job.volume();
    platform::writeOut(
        shown(summary(target, volume.files.size(), volume.joliet.folders.size() - 1, job.layout().totalSectors)) + "\n");
}

int runOnce(const std::vector<std::string>& args)
{
    const Arguments arguments = parseArguments(args);
    if (arguments.help) {
        platform::writeOut(usage);
        return 0;
    }
    std::string error = arguments.error;
    // The image name is checked only if parsing found no error, so a single problem is reported.
    if (error.empty() && !arguments.image.empty())
        error = imageNameProblem(arguments.image, platform::pathStyle).value_or("");
    if (!error.empty()) {
        say(error);
        platform::writeError(usage);
        return 2;
    }
    try {
        makeImage(arguments);
        return 0;
    } catch (const std::exception& failure) {
        say(std::string(failure.what()) + "; no image was written");
        return 1;
    }
}

} // namespace

int run(const std::vector<std::string>& args)
{
    // Must come before the work starts, since that work polls for interrupts.
    platform::catchInterrupts();
    const int code = runOnce(args);
    // A console made for this run closes when it ends: keep it for reading.
    if (platform::consoleIsOwn()) {
        platform::writeError(keyPrompt);
        platform::waitForKey();
    }
    return code;
}

} // namespace iso
