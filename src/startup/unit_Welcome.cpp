/*
 * Shows the welcome screen and opens its target once. Creation reads qlby.ini from the program's
 * folder, keeps the target and acts on the kind: wait for a click, wait for the timer, launch at
 * once, or stay empty. Click, tick and close meet in launchTarget, where the Launched flag lets
 * only the first through. The free functions reach the window through form_Welcome, so that
 * pointer must be set before FormCreate runs.
 */
#include "startup/unit_Welcome.h"

#include "startup/int_text.h"
#include "startup/modul_Allgemein.h"
#include "startup/program_caption.h"
#include "startup/settings_io.h"
#include "startup/unit_Start.h"
#include "startup/welcome_rules.h"

Tform_Welcome* form_Welcome = nullptr;

namespace {

kit::FormLayout welcomeLayout()
{
    kit::FormLayout layout;
    layout.clientWidth = qlby::welcomeWidth;
    layout.clientHeight = qlby::welcomeHeight;
    layout.stayOnTop = true;
    layout.caption = programCaption;
    return layout;
}

// Every way to the target goes here, and the target opens at most once per
// run. The timer stops first: it must not tick again while the launcher's
// message box is up.
void launchTarget()
{
    Tform_Welcome& form = *form_Welcome;
    if (form.Launched)
        return;
    // Set before StartTarget, which may show a message box: a close arriving meanwhile finds the
    // flag and returns.
    form.Launched = true;
    form.timer_delay.setEnabled(false);
    StartTarget(form.TargetPath);
}

} // namespace

Tform_Welcome::Tform_Welcome(kit::Application& application) : kit::Form(application, welcomeLayout())
{
    onCreate = [this] { FormCreate(); };
    onClose = [this] { FormClose(); };
    img_Enter.onClick = [this] { img_EnterClick(); };
    timer_delay.onTimer = [this] { timer_delayTimer(); };
}

void Tform_Welcome::FormCreate()
{
    // Visible and above everything before anything is read.
    raiseToTopmost(true);
    const qlby::SettingsLines lines = qlby::readSettingsFile(ParamOrAppDir(0) + std::string(qlby::settingsFileName));
    // Must be stored before the switch, since the kind none launches from inside it.
    TargetPath = lines.target;
    switch (qlby::welcomeKindOf(lines.kind)) {
    case qlby::WelcomeKind::click:
        ShowTillClick(lines.enterX, lines.enterY);
        break;
    case qlby::WelcomeKind::time:
        ShowTillTime(lines.delay);
        break;
    case qlby::WelcomeKind::none:
        launchTarget();
        break;
    case qlby::WelcomeKind::other:
        break; // stays empty until it is closed
    }
}

void ShowTillClick(const std::string& xText, const std::string& yText)
{
    Tform_Welcome& form = *form_Welcome;
    const std::string folder = ParamOrAppDir(0);
    // Loaded before the size test, which reads the picture's own width and height.
    form.img_Enter.loadJpegFile(folder + "enter.jpg");
    if (!qlby::enterCoversScreen(form.img_Enter.width(), form.img_Enter.height()))
        form.img_Background.loadJpegFile(folder + "welcome.jpg");
    form.img_Enter.setLeft(qlby::toInteger(xText));
    form.img_Enter.setTop(qlby::toInteger(yText));
}

void ShowTillTime(const std::string& secondsText)
{
    Tform_Welcome& form = *form_Welcome;
    form.img_Background.loadJpegFile(ParamOrAppDir(0) + "welcome.jpg");
    form.img_Enter.setEnabled(false);
    // The text "5" gives an interval of 5000 in place of the 3000 the timer was built with; text
    // that is no integer throws.
    form.timer_delay.setInterval(qlby::delayInterval(qlby::toInteger(secondsText)));
    form.timer_delay.setEnabled(true);
}

void Tform_Welcome::img_EnterClick()
{
    launchTarget();
}

void Tform_Welcome::timer_delayTimer()
{
    launchTarget();
}

void Tform_Welcome::FormClose()
{
    launchTarget();
}
