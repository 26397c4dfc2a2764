/*
 * Takes the editor's "Disc Image" click from the first check to the finished file. The order
 * matters: the folder is read back from disk and compared with the composition, then scanned into
 * a job, and only then is the user asked for a target, which the job checks before any warnings
 * are put. Writing runs on the same thread as the windows, so the hooks handed to the job both
 * draw the progress and keep messages moving. The editor is locked throughout, and a refusal or a
 * declined question ends the command before the image is begun.
 */
#include "create/disc_image_command.h"

#include "create/cd_folder_files.h"
#include "create/cd_folder_loader.h"
#include "create/disc_image_job.h"
#include "create/disc_image_rules.h"
#include "create/review_rules.h"
#include "create/unit_DiscImage.h"
#include "editor/unit_Editor.h"
#include "kit/code_page.h"
#include "kit/failure.h"
#include "kit/file.h"
#include "kit/save_dialog.h"
#include "kit/shell_places.h"
#include "kit/timer.h"

#include <optional>
#include <string>

namespace qlby {

namespace {

// The editor stays locked from the click until the last window has gone.
class EditorLock {
public:
    // Locking in the constructor and unlocking in the destructor covers every early return of the
    // command and exceptions as well.
    explicit EditorLock(Tform_Editor& editor) : editor_(editor) { editor_.LockEditor(); }
    ~EditorLock() { editor_.UnlockEditor(); }
    // A copy would unlock the editor a second time, and too early, when it went away.
    EditorLock(const EditorLock&) = delete;
    EditorLock& operator=(const EditorLock&) = delete;

private:
    Tform_Editor& editor_;
};

// The same file, or two files with the same bytes.
bool sameFile(const std::string& a, const std::string& b)
{
    const std::optional<kit::FileIdentity> first = kit::fileIdentity(a);
    const std::optional<kit::FileIdentity> second = kit::fileIdentity(b);
    if (!first || !second)
        return false;
    // The same file under two names needs no reading.
    if (*first == *second)
        return true;
    try {
        kit::InputFile one(a), other(b);
        if (one.size() != other.size())
            return false;
        // Pieces of 65,536 bytes keep memory use fixed whatever the file's size.
        std::string x(1 << 16, '\0'), y(1 << 16, '\0');
        for (;;) {
            const std::size_t n = one.read(x.data(), x.size());
            // The second file is asked for just as many bytes as the first gave, so a shorter
            // answer already counts as a difference. Two equal files of 100,000 bytes match with
            // pieces of 65,536 and 34,464 when reads fill the buffer, and the following read of 0
            // ends the loop with true.
            if (other.read(y.data(), n) != n || x.compare(0, n, y, 0, n) != 0)
                return false;
            if (n == 0)
                return true;
        }
    } catch (const kit::Failure&) {
        // A file that cannot be read counts as different, so doubt never passes for a match.
        return false;
    }
}

// Loads the folder through the loader that opening uses and compares the result with the editor's
// record, so what counts is what lies on the disk now, not what the last Finish meant to write.
// Files are compared by sameFile, by identity or content, as a source and its copy have different
// paths.
bool folderReadsBack(const Tform_Editor& editor)
{
    const ProjectSettings& settings = editor.ProjectSettings;
    const std::string& root = settings.CDRootPath;
    const kit::Picture& background = editor.img_Background;
    const kit::Picture& enter = editor.img_button;
    const ReviewValues review = reviewValues(
        settings, enter.width() == background.width() && enter.height() == background.height());
    const CopyChoice choice = copyChoiceFor(review.row[3], review.row[1], review.row[2]);
    const LoadedCdFolder loaded = loadCdFolder({root, kit::wideFromAnsi(root)});
    FolderReadBack folder;
    // The loader reports by text: no refusal means the folder opened, and no note means nothing
    // had to be adjusted.
    folder.opens = loaded.refusal.empty();
    folder.delayInList = loaded.note.empty();
    folder.programThere = kit::fileExists(root + std::string(programInRoot));
    folder.composition = loaded.composition;
    return readsBackAs(settings, {choice.icon, choice.background, choice.enter, review.finishEnabled}, folder,
                       sameFile);
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::string writeDiscImage(kit::Application& application, Tform_DiscImage& progress, const DiscImageJob& job,
                           const std::string& image)
{
    // The window gets its values before it is shown, and messages are handled once so that it is
    // painted before the writing starts.
    progress.ShowProgress(0, job.totalBytes(), "");
    const kit::Application::ModalScope waiting(application, progress.handle(), &progress);
    progress.show();
    application.processMessages();
    DiscImageHooks hooks;
    // The window shows the state some 25 times a second, not at every
    // piece: redrawing it each time would cost more than the writing.
    std::uint64_t shown = kit::steadyMicroseconds();
    hooks.progress = [&](std::uint64_t written, std::uint64_t total) {
        const std::uint64_t now = kit::steadyMicroseconds();
        // Calls less than 40,000 microseconds after the last drawing are dropped, except the one
        // where written reaches total, so the window still ends on the full amount.
        if (written < total && now - shown < 40'000)
            return;
        shown = now;
        progress.ShowProgress(written, total, job.fileAt(written));
    };
    // Between pieces, every 10 ms at most, the windows repaint and Cancel is taken.
    std::uint64_t handled = kit::steadyMicroseconds();
    hooks.stop = [&] {
        // The message loop is what lets a click on Cancel set the flag, so leaving it out would
        // make the button dead during the write.
        if (const std::uint64_t now = kit::steadyMicroseconds(); now - handled >= 10'000) {
            handled = now;
            application.processMessages();
        }
        // The flag is looked at on every call, even when no messages were handled; the end of the
        // program stops the writing too.
        return progress.Cancelled || application.terminated();
    };
    try {
        job.write(image, discImageTime(), hooks);
    } catch (const kit::Failure& failure) {
        return failure.what();
    }
    return {};
}

void makeDiscImage(Tform_Editor& editor)
{
    kit::Application& application = editor.application();
    const EditorLock locked(editor);
    const ProjectSettings& settings = editor.ProjectSettings;
    const DiscImageCaptions& captions = settings.IsEnglish ? discImageCaptionsEnglish : discImageCaptionsGerman;
    const std::string root = settings.CDRootPath;

    const bool readsBack = settings.CDRootPath.size() >= 3 && folderReadsBack(editor);
    if (const auto refusal = readinessMessage(imageReadiness(editor.LastFinish, readsBack), root)) {
        application.messageBox(*refusal);
        return;
    }

    const std::string folder = imageFolderOf(root);
    // Everything the image cannot hold is found before the dialog is up.
    std::optional<DiscImageJob> job;
    try {
        job.emplace(folder);
    } catch (const kit::Failure& failure) {
        application.messageBox(imageRefusal(failure.what()));
        return;
    }

    kit::SaveDialog dialog;
    dialog.setTitle(captions.saveTitle);
    dialog.setFilter(captions.filter);
    dialog.setDefaultExtension("iso");
    dialog.setProposedPath(proposedImagePath(root, kit::documentsFolder().value_or("")));
    // No path means the dialog was left without a choice, which ends the command without a
    // message.
    const std::optional<std::string> image = dialog.execute(editor);
    if (!image)
        return;
    try {
        // The target can be checked only now that it is known; this must come before the write,
        // which would otherwise begin in a place the job refuses.
        job->checkTarget(*image);
    } catch (const kit::Failure& failure) {
        application.messageBox(imageRefusal(failure.what()));
        return;
    }
    if (const std::vector<std::string> warnings = job->warnings(); !warnings.empty())
        if (!application.question(warningsQuestion(joinedLines(warnings))))
            return;

    Tform_DiscImage& progress = application.createForm(form_DiscImage);
    progress.setLanguage(settings.IsEnglish);
    const std::uint64_t total = job->totalBytes();
    const std::string failed = writeDiscImage(application, progress, *job, *image);
    // Cancel is recorded apart from the failure text, because an empty text alone does not tell a
    // finished image from a cancelled one.
    const bool cancelled = progress.Cancelled;
    progress.close();
    // This comes before the failure message, so someone who cancelled is not shown an error and no
    // box opens while the program is ending.
    if (application.terminated() || cancelled)
        return;
    if (!failed.empty()) {
        application.messageBox(imageRefusal(failed));
        return;
    }
    if (application.question(imageDoneQuestion(*image, total)))
        if (!kit::showInExplorer(application.handle(), *image))
            application.messageBox("Der Explorer konnte nicht gestartet werden.\n\nThe Explorer could not be started.");
}

} // namespace qlby
