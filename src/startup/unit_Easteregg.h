#pragma once
// The hidden wandering picture window: borderless, always on top, it drifts
// over the screen until its picture is clicked, which ends the program.
#include "kit/application.h"
#include "kit/form.h"
#include "kit/picture.h"
#include "kit/timer.h"
#include "startup/wander_step.h"

#include <cstdint>

class Tform_easteregg : public kit::Form {
public:
    explicit Tform_easteregg(kit::Application& application);

    // Two pixels wider and higher than the window: its last columns and rows are cut off.
    kit::Picture img_Tovikel{*this, {0, 0, 250, 200}, {{}, false, kit::Cursor::no}};
    kit::Timer Timer1{*this, 10, true};

    std::int32_t DriftX = 0;
    std::int32_t DriftY = 0;
    std::int32_t CentreX = 0;
    std::int32_t CentreY = 0;
    std::int32_t ScreenMidX = 0;
    std::int32_t ScreenMidY = 0;

    void FormCreate();
    void Timer1Timer();
    void img_TovikelClick();

private:
    void storeFields(const qlby::WanderFields& fields);
};

extern Tform_easteregg* form_easteregg;
