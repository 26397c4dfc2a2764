#include "startup/unit_Start.h"

#include "editor/unit_Editor.h"
#include "kit/code_page.h"
#include "kit/process.h"
#include "kit/system_libraries.h"
#include "kit/system_path.h"
#include "startup/command_line.h"
#include "startup/modul_Allgemein.h"
#include "startup/program_caption.h"
#include "startup/settings_file.h"
#include "startup/unit_Easteregg.h"
#include "startup/unit_Welcome.h"
#include "startup/welcome_rules.h"

#include <optional>
#include <string>
#include <vector>

Tform_Start* form_Start = nullptr;

namespace {

kit::FormLayout startLayout()
{
    kit::FormLayout layout;
    layout.clientWidth = 640;
    layout.clientHeight = 340;
    layout.stayOnTop = true;
    layout.color = RGB(166, 202, 240); // sky blue until creation sets the real colour
    layout.caption = programCaption;
    return layout;
}

// The CD folder that "editor" names as its second parameter, read from the
// command line as the system holds it (UTF-16), so that a folder the ANSI
// code page cannot spell still arrives whole.
// A parameter as the system holds it (UTF-16), empty when there is none.
std::wstring wideParameter(std::size_t index)
{
    const std::vector<std::wstring> parameters = qlby::splitCommandLine(kit::wideCommandLine());
    return index < parameters.size() ? parameters[index] : std::wstring();
}

std::optional<kit::SystemPath> folderToOpen()
{
    const std::wstring folder = wideParameter(2);
    if (folder.empty())
        return std::nullopt;
    return kit::systemPathOf(folder);
}

} // namespace

Tform_Start::Tform_Start(kit::Application& application) : kit::Form(application, startLayout())
{
    img_Logo.setJpegResource("LOGO");
    img_Credits.setJpegResource("CREDITS");
    img_Thanks.setJpegResource("THANKS");
    onCreate = [this] { FormCreate(); };
    btn_close.onClick = [this] { btn_CloseClick(); };
    btn_Editor.onClick = [this] { btn_EditorClick(); };
    img_Easteregg.onClick = [this] { img_EastereggClick(); };
}

void Tform_Start::FormCreate()
{
    setColor(RGB(192, 192, 192));
    const std::string first = ParamOrAppDir(1);
    switch (qlby::roleForFirstParameter(first)) {
    case qlby::StartRole::Editor:
        // Its creation hides this window.
        application().createForm(form_Editor).show();
        if (const std::optional<kit::SystemPath> folder = folderToOpen())
            form_Editor->OpenCDFolder(*folder);
        break;
    case qlby::StartRole::Welcome:
        application().createForm(form_Welcome, cdWelcomePlay()).show();
        break;
    case qlby::StartRole::Wander:
        application().createForm(form_easteregg).show();
        hide();
        break;
    case qlby::StartRole::OpenPath:
        // The path as the system gave it: one the ANSI code page cannot spell opens too.
        StartTarget(first, wideParameter(1));
        application().terminate();
        break;
    case qlby::StartRole::None:
        break;
    }
}

void Tform_Start::btn_CloseClick()
{
    application().terminate();
}

void Tform_Start::btn_EditorClick()
{
    application().createForm(form_Editor).show();
}

void Tform_Start::img_EastereggClick()
{
    application().createForm(form_easteregg).show();
    hide();
}

void StartTarget(const std::string& path)
{
    StartTarget(path, kit::wideFromAnsi(path));
}

void StartTarget(const std::string& path, const std::wstring& systemPath)
{
    kit::Application& application = kit::Application::current();
    if (path != qlby::doNothingTarget) {
        // Passed unchanged: no quoting, no trimming, resolved against the
        // current folder by the shell. A shell that cannot even be reached
        // counts as a failed opening: the program must end either way, or it
        // would run on with no window to end it by.
        bool opened = false;
        try {
            opened = kit::shellOpen(application.handle(), systemPath, std::wstring());
        } catch (...) {
            opened = false;
        }
        if (!opened)
            application.messageBox(qlby::launchFailedText);
    }
    application.terminate();
}
