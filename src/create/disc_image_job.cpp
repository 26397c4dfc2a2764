/*
 * Stands between the program, which uses ANSI text and kit failures, and the image writer, which
 * uses UTF-8 and standard exceptions. Paths are converted on the way in, names, warnings and
 * failures on the way out. The constructor scans the folder into a job that the other methods then
 * ask or write from, so it must succeed before anything else can be used.
 */
#include "create/disc_image_job.h"

#include "iso/image_job.h"
#include "iso/name_codec.h"
#include "iso/report.h"
#include "kit/code_page.h"
#include "kit/failure.h"

#include <new>

namespace qlby {

namespace {

// Runs writer code; its failures come back in the program's text.
template <class F>
auto translated(F&& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        // Must stand before the general catch, which would also match it; running out of memory is
        // passed on as it is and not turned into a message.
        throw;
    } catch (const std::exception& failure) {
        throw kit::Failure(programText(failure.what()));
    }
}

} // namespace

std::string writerText(std::string_view ansi)
{
    const std::wstring wide = kit::wideFromAnsi(ansi);
    // The cast holds because wchar_t is 16 bits wide on Windows, the same as char16_t, so the
    // length carries over unchanged.
    return iso::utf16ToUtf8Lossy(std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::string programText(std::string_view utf8)
{
    const std::u16string units = iso::utf8ToUtf16Lossy(iso::shown(utf8));
    // Characters the ANSI code page lacks can only be approximated, so this text is for showing
    // and should not be used to open a file.
    return kit::ansiApproximation(std::wstring_view(reinterpret_cast<const wchar_t*>(units.data()), units.size()));
}

DiscImageJob::DiscImageJob(const std::string& folder, const std::function<bool()>& stop)
    : folder_(writerText(folder))
{
    // The scan runs inside the wrapper, so a folder the writer refuses surfaces as a kit failure
    // from the constructor and no half-built object remains.
    job_ = translated([&] {
        return std::make_unique<iso::ImageJob>(folder_, iso::imageLabels(folder_, std::nullopt), iso::ImageFolder{},
                                               stop);
    });
}

DiscImageJob::~DiscImageJob() = default;

void DiscImageJob::checkTarget(const std::string& image) const
{
    // The image's folder by identity against every folder the scan read, so
    // no link or other name of it inside the CD folder lets the image hold
    // itself.
    translated([&] { job_->checkImageFolder(iso::checkImageTarget(folder_, writerText(image))); });
}

std::vector<std::string> DiscImageJob::warnings() const
{
    std::vector<std::string> lines;
    for (const std::string& line : job_->warnings())
        lines.push_back(programText(line));
    return lines;
}

std::uint64_t DiscImageJob::totalBytes() const
{
    return job_->totalBytes();
}

std::size_t DiscImageJob::files() const
{
    return job_->volume().files.size();
}

std::size_t DiscImageJob::folders() const
{
    // The root is an entry of the list as well and is not counted: a root holding just _QLBY gives
    // 2 - 1 = 1.
    return job_->volume().joliet.folders.size() - 1;
}

std::string DiscImageJob::fileAt(std::uint64_t offset) const
{
    const iso::SourceNode* file = job_->fileAt(offset);
    // An offset that belongs to no file gives an empty name, so progress can be shown there too.
    return file ? programText(file->path) : std::string();
}

void DiscImageJob::write(const std::string& image, std::int64_t created, const DiscImageHooks& hooks) const
{
    iso::WriteHooks writerHooks{hooks.progress, hooks.stop};
    // Only the target path is converted here; the hooks are passed on and called while the write
    // runs.
    translated([&] { job_->write(writerText(image), created, writerHooks); });
}

std::int64_t discImageTime()
{
    return iso::imageTime();
}

} // namespace qlby
