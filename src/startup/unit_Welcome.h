#pragma once
// The welcome screen of a finished CD: the background with the enter picture
// on it, shown until a click, for some seconds, or not at all; then the
// target is launched.
#include "kit/application.h"
#include "kit/form.h"
#include "kit/picture.h"
#include "kit/timer.h"

#include <string>

class Tform_Welcome : public kit::Form {
public:
    explicit Tform_Welcome(kit::Application& application);

    // Stretched to exactly 600 x 450, proportions not kept.
    kit::Picture img_Background{*this, {0, 0, 600, 450}, {{true, false, false}}};
    // Takes its picture's size; lies over the background.
    kit::Picture img_Enter{*this, {0, 0, 150, 40}, {{}, true, kit::Cursor::hand}};
    kit::Timer timer_delay{*this, 3000, false};

    // Line 5 of qlby.ini: what the launcher is given.
    std::string TargetPath;
    // Set by the first launch: click, tick, close box, the taskbar's close
    // and a close while the launcher's message box is up all lead to the
    // launch, and only the first one may open the target.
    bool Launched = false;

    void FormCreate();
    void img_EnterClick();
    void timer_delayTimer();
    void FormClose();
};

extern Tform_Welcome* form_Welcome;

// Set-up for the kind "click": lines 3 and 4 of qlby.ini.
void ShowTillClick(const std::string& xText, const std::string& yText);
// Set-up for the kind "time": line 2 of qlby.ini.
void ShowTillTime(const std::string& secondsText);
