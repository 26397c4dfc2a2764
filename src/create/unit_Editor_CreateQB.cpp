#include "create/unit_Editor_CreateQB.h"

#include "create/cd_folder_writer.h"
#include "create/finish_checks.h"
#include "create/review_rules.h"
#include "editor/unit_Editor.h"
#include "kit/captions.h"
#include "kit/code_page.h"
#include "kit/failure.h"
#include "kit/file.h"
#include "kit/process.h"
#include "kit/system_libraries.h"
#include "startup/settings_file.h"

#include <optional>
#include <string>

Tform_editor_CreateQB* form_editor_CreateQB = nullptr;

Tform_editor_CreateQB::Tform_editor_CreateQB(kit::Application& application)
    : kit::Form(application, {.clientWidth = 520,
                              .clientHeight = 270,
                              .systemMenu = false, // closed only through Back and Finish
                              .stayOnTop = true,
                              .caption = qlby::reviewCaptionsEnglish.window,
                              .freedOnClose = true,
                              .heldLock = &form_Editor->EditorLock})
{
    // The stored layout's titles; creation replaces them at once.
    FinalSettings.setCell(0, 0, " Setting");
    FinalSettings.setCell(1, 0, " Value");
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    onCloseRequest = [this] { btn_BackClick(); }; // Alt+F4 goes back, as "Back" does
    btn_Back.onClick = [this] { btn_BackClick(); };
    btn_Finish.onClick = [this] { btn_FinishClick(); };
}

void Tform_editor_CreateQB::FormCreate()
{
    setCaptions(qlby::reviewCaptionsEnglish);
}

void Tform_editor_CreateQB::setCaptions(const qlby::ReviewCaptions& c)
{
    // Each key by its row; row 5 stays blank.
    kit::applyCaptions(c, {.window = *this,
                           .finish = btn_Finish,
                           .back = btn_Back,
                           .titleKey = {FinalSettings, 0, 0},
                           .titleValue = {FinalSettings, 1, 0},
                           .background = {FinalSettings, 0, 1},
                           .enter = {FinalSettings, 0, 2},
                           .icon = {FinalSettings, 0, 3},
                           .cdRoot = {FinalSettings, 0, 4},
                           .enterX = {FinalSettings, 0, 6},
                           .enterY = {FinalSettings, 0, 7},
                           .welcomeKind = {FinalSettings, 0, 8},
                           .delay = {FinalSettings, 0, 9},
                           .startsFD = {FinalSettings, 0, 10}});
}

void Tform_editor_CreateQB::FormShow()
{
    const kit::Picture& background = form_Editor->img_Background;
    const kit::Picture& enter = form_Editor->img_button;
    const qlby::ReviewValues values = qlby::reviewValues(
        form_Editor->ProjectSettings, enter.width() == background.width() && enter.height() == background.height());
    for (int row = 1; row <= 10; ++row)
        if (row != 5)
            FinalSettings.setCell(1, row, values.row[static_cast<std::size_t>(row)]);
    if (!values.finishEnabled)
        btn_Finish.setEnabled(false);
    if (!form_Editor->ProjectSettings.IsEnglish)
        setCaptions(qlby::reviewCaptionsGerman);
}

void Tform_editor_CreateQB::btn_BackClick()
{
    close();
}

void Tform_editor_CreateQB::btn_FinishClick()
{
    // One batch at a time: a second one would copy over the first one's copies.
    if (form_Editor->FinishRun.running()) {
        application().messageBox(qlby::finishStillRunning);
        return;
    }
    const qlby::ProjectSettings& s = form_Editor->ProjectSettings;
    const std::string& root = s.CDRootPath;
    const qlby::CopyChoice copies =
        qlby::copyChoiceFor(FinalSettings.cell(1, 3), FinalSettings.cell(1, 1), FinalSettings.cell(1, 2));
    const std::string program = kit::programPath();
    const std::wstring temporary = kit::temporaryFolderW();
    // What Finish cannot do is refused before anything is written; the review stays.
    if (const std::optional<std::string> refusal =
            qlby::finishRefusal(s, copies, program, temporary, form_Editor->img_Background.image(),
                                form_Editor->img_button.image())) {
        application().messageBox(*refusal);
        return;
    }
    // Every step runs, whatever the ones before it did.
    bool stepFailed = false;
    qlby::createFolderChain(root);
    if (!qlby::writeTextFile(root + std::string(qlby::autorunFileName), qlby::autorunText(copies))) {
        application().messageBox(qlby::autorunNotCreated);
        stepFailed = true;
    }
    qlby::createProgramFolder(root);
    const qlby::SettingsLines lines =
        qlby::settingsLinesFor(s.WelcomeKind, s.DelayText, s.EnterX, s.EnterY, s.StartsFD);
    const std::string settingsPath =
        root + std::string(qlby::programFolderName) + "\\" + std::string(qlby::settingsFileName);
    if (!qlby::writeTextFile(settingsPath, qlby::settingsFileText(lines))) {
        application().messageBox(qlby::settingsNotCreated);
        stepFailed = true;
    }
    // What is in place already is not copied, and a source another copy
    // overwrites is set aside first: known only once the folders exist.
    const qlby::CopyPlan plan = qlby::planCopies(copies, qlby::copyFilesOf(s, copies, program));
    qlby::clearFlagsOfCopies(root, plan);
    const std::optional<qlby::WrittenBatch> batch = qlby::writeCopyBatch(temporary, plan);
    if (!batch)
        application().messageBox(qlby::batchNotCreated);
    // A batch not written whole is not run: the file of that name may be
    // half of ours or someone else's.
    bool started = false;
    if (batch)
        started = form_Editor->FinishRun.start({.path = batch->path,
                                                .parameters = kit::wideFromAnsi(qlby::batchArguments(s, program)),
                                                .choice = copies,
                                                .plan = plan,
                                                .cdRootPath = root,
                                                .asides = batch->asides,
                                                .stepFailed = stepFailed});
    else
        form_Editor->FinishRun.notStarted();
    if (!started)
        application().messageBox(qlby::batchNotRun);
    close();
}
