#pragma once
// The copy batch of the editor's last Finish, from its start to its end:
// it keeps the editor's LastFinish current, points the composition at where
// each chosen file lies once the batch has ended (so the next Finish copies
// what the editor shows), and says once when copies were not made.
#include "create/cd_folder_files.h"
#include "create/finish_copies.h"
#include "editor/project_settings.h"
#include "kit/process_watch.h"

#include <array>
#include <string>
#include <vector>

namespace kit {
class Form;
}

namespace qlby {

class FinishRun {
public:
    FinishRun(kit::Form& editor, FinishCopies& lastFinish, ProjectSettings& settings);

    // The batch of the last Finish has not ended yet.
    bool running() const { return watch_.watching(); }

    // What a Finish wrote, for the batch it starts.
    struct Batch {
        std::wstring path;
        std::wstring parameters;
        CopyChoice choice;
        CopyPlan plan;
        std::string cdRootPath;
        std::array<std::wstring, copyCount> asides; // as the batch sets them aside
        bool stepFailed = false; // Autorun.inf or qlby.ini not written
    };
    // Runs the batch through the shell and watches it; false when the shell
    // could not run it. LastFinish is running while the batch runs, and
    // failed at once when nothing says how it will end.
    bool start(Batch batch);
    // A Finish that wrote no batch to run.
    void notStarted();

private:
    void ended(unsigned long exitCode);

    kit::Form& editor_;
    FinishCopies& lastFinish_;
    ProjectSettings& settings_;
    Batch batch_;
    ChosenFiles chosen_; // the composition's files when the batch started
    // Files set aside that a failed batch kept and the composition now
    // names: deleted once a later batch has made the copy from them.
    std::vector<std::wstring> kept_;
    kit::ProcessWatch watch_;
};

} // namespace qlby
