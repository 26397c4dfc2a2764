#include "startup/unit_Start.h"

#include "editor/unit_Editor.h"
#include "kit/process.h"
#include "kit/system_libraries.h"
#include "kit/system_path.h"
#include "startup/command_line.h"
#include "startup/modul_Allgemein.h"
#include "startup/program_caption.h"
#include "startup/settings_file.h"
#include "startup/unit_Easteregg.h"
#include "startup/unit_Welcome.h"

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
std::optional<kit::SystemPath> folderToOpen()
{
    const std::vector<std::wstring> parameters = qlby::splitCommandLine(kit::wideCommandLine());
    if (parameters.size() < 3 || parameters[2].empty())
        return std::nullopt;
    return kit::systemPathOf(parameters[2]);
}

// The first parameter as the system holds it (UTF-16): a path the ANSI code
// page cannot spell is opened by this form.
std::wstring wideFirstParameter()
{
    const std::vector<std::wstring> parameters = qlby::splitCommandLine(kit::wideCommandLine());
    return parameters.size() < 2 ? std::wstring() : parameters[1];
}

// The launcher's rules with the shell call given: the do-nothing marker
// opens nothing, a failure is reported, and the application ends.
template <class Open>
void launch(const std::string& path, Open open)
{
    kit::Application& application = kit::Application::current();
    if (path != qlby::doNothingTarget) {
        // Passed unchanged: no quoting, no trimming, resolved against the
        // current folder by the shell. A shell that cannot even be reached
        // counts as a failed opening: the program must end either way, or it
        // would run on with no window to end it by.
        bool opened = false;
        try {
            opened = open(application.handle());
        } catch (...) {
            opened = false;
        }
        if (!opened)
            application.messageBox("could not execute file or open dir");
    }
    application.terminate();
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
        application().createForm(form_Welcome).show();
        break;
    case qlby::StartRole::Wander:
        application().createForm(form_easteregg).show();
        hide();
        break;
    case qlby::StartRole::OpenPath:
        StartTarget(first, wideFirstParameter());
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
    launch(path, [&](auto owner) { return kit::shellOpen(owner, path, nullptr); });
}

void StartTarget(const std::string& path, const std::wstring& systemPath)
{
    launch(path, [&](auto owner) { return kit::shellOpen(owner, systemPath, std::wstring()); });
}
