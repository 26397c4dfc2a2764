#include "startup/unit_Welcome.h"

#include "kit/failure.h"
#include "startup/int_text.h"
#include "startup/modul_Allgemein.h"
#include "startup/program_caption.h"
#include "startup/unit_Start.h"
#include "startup/welcome_rules.h"

#include <utility>

Tform_Welcome* form_Welcome = nullptr;

namespace {

kit::FormLayout welcomeLayout(const qlby::WelcomePlay& play)
{
    kit::FormLayout layout;
    layout.clientWidth = qlby::welcomeWidth;
    layout.clientHeight = qlby::welcomeHeight;
    layout.stayOnTop = true;
    layout.caption = programCaption;
    layout.freedOnClose = play.lock != nullptr;
    layout.heldLock = play.lock;
    return layout;
}

// Where gathering the composition stopped, reported at the step of the
// set-up where reading it failed on the CD.
void failIfGatheringFailed(const qlby::WelcomeComposition& composition)
{
    if (!composition.failure.empty())
        throw kit::Failure(composition.failure);
}

} // namespace

qlby::WelcomePlay cdWelcomePlay()
{
    return {.composition = [] { return qlby::readWelcomeFolder(ParamOrAppDir(0)); },
            .end = [](const std::string& target) { StartTarget(target); }};
}

Tform_Welcome::Tform_Welcome(kit::Application& application, qlby::WelcomePlay play)
    : kit::Form(application, welcomeLayout(play)), play_(std::move(play))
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
    Composition = play_.composition();
    TargetPath = Composition.lines.target;
    switch (qlby::welcomeKindOf(Composition.lines.kind)) {
    case qlby::WelcomeKind::click:
        ShowTillClick(Composition.lines.enterX, Composition.lines.enterY);
        break;
    case qlby::WelcomeKind::time:
        ShowTillTime(Composition.lines.delay);
        break;
    case qlby::WelcomeKind::none:
        launchTarget();
        break;
    case qlby::WelcomeKind::other:
        // Stays empty until it is closed; a settings file that did not
        // load is reported.
        failIfGatheringFailed(Composition);
        break;
    }
}

void ShowTillClick(const std::string& xText, const std::string& yText)
{
    Tform_Welcome& form = *form_Welcome;
    qlby::WelcomeComposition& composition = form.Composition;
    if (composition.enter)
        form.img_Enter.setImage(std::move(*composition.enter));
    if (composition.background)
        form.img_Background.setImage(std::move(*composition.background));
    failIfGatheringFailed(composition);
    form.img_Enter.setLeft(qlby::toInteger(xText));
    form.img_Enter.setTop(qlby::toInteger(yText));
}

void ShowTillTime(const std::string& secondsText)
{
    Tform_Welcome& form = *form_Welcome;
    qlby::WelcomeComposition& composition = form.Composition;
    if (composition.background)
        form.img_Background.setImage(std::move(*composition.background));
    failIfGatheringFailed(composition);
    form.img_Enter.setEnabled(false);
    form.timer_delay.setInterval(qlby::delayInterval(qlby::toInteger(secondsText)));
    form.timer_delay.setEnabled(true);
}

// Every way to the end goes here, and the end comes at most once. The timer
// stops first: it must not tick again while a message box of the end is up.
void Tform_Welcome::launchTarget()
{
    if (Launched)
        return;
    Launched = true;
    timer_delay.setEnabled(false);
    play_.end(TargetPath);
    // The CD's end ends the program; any other returns to where the screen
    // was opened from.
    if (!closing_ && !application().terminated())
        close();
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
    closing_ = true;
    launchTarget();
}
