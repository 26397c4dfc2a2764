#pragma once
// The welcome screen: the background with the enter picture on it, shown
// until a click, for some seconds, or not at all; then its end. It plays the
// composition it is given: the finished CD's (which ends by launching the
// target) or the editor's (which ends by saying what the CD would open).
#include "kit/application.h"
#include "kit/form.h"
#include "kit/picture.h"
#include "kit/timer.h"
#include "startup/welcome_composition.h"

#include <string>

class Tform_Welcome : public kit::Form {
public:
    Tform_Welcome(kit::Application& application, qlby::WelcomePlay play);

    // Stretched to exactly 600 x 450, proportions not kept.
    kit::Picture img_Background{*this, {0, 0, 600, 450}, {{true, false, false}}};
    // Takes its picture's size; lies over the background.
    kit::Picture img_Enter{*this, {0, 0, 150, 40}, {{}, true, kit::Cursor::hand}};
    kit::Timer timer_delay{*this, 3000, false};

    // Line 5 of qlby.ini: what the end is given.
    std::string TargetPath;
    // Set by the first end: click, tick, close box, the taskbar's close
    // and a close while the launcher's message box is up all lead to the
    // end, and only the first one may open the target.
    bool Launched = false;
    // What is being played; the pictures leave it for the controls.
    qlby::WelcomeComposition Composition;

    void FormCreate();
    void img_EnterClick();
    void timer_delayTimer();
    void FormClose();

private:
    void launchTarget();
    qlby::WelcomePlay play_;
    bool closing_ = false;
};

extern Tform_Welcome* form_Welcome;

// The finished CD's welcome screen: the composition read from the program's
// own folder, and the end that launches the target and ends the program.
qlby::WelcomePlay cdWelcomePlay();

// Set-up for the kind "click": lines 3 and 4 of qlby.ini.
void ShowTillClick(const std::string& xText, const std::string& yText);
// Set-up for the kind "time": line 2 of qlby.ini.
void ShowTillTime(const std::string& secondsText);
