#include "startup/unit_Easteregg.h"

#include "kit/system_info.h"
#include "startup/wander_step.h"

Tform_easteregg* form_easteregg = nullptr;

namespace {

kit::FormLayout eastereggLayout()
{
    kit::FormLayout layout;
    layout.clientWidth = 248;
    layout.clientHeight = 198;
    layout.border = kit::Border::none;
    layout.systemMenu = false;
    layout.stayOnTop = true;
    layout.programIcon = false;
    return layout;
}

qlby::ScreenSize primaryScreen()
{
    const kit::Size size = kit::primaryScreenSize();
    return {size.width, size.height};
}

qlby::WindowPlace placeOf(const kit::Form& form)
{
    const kit::Rect r = form.bounds();
    return {r.left, r.top, r.width, r.height};
}

} // namespace

Tform_easteregg::Tform_easteregg(kit::Application& application) : kit::Form(application, eastereggLayout())
{
    img_Tovikel.setJpegResource("TOVIKEL");
    onCreate = [this] { FormCreate(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
    img_Tovikel.onClick = [this] { img_TovikelClick(); };
    // The click on the picture is the only way out: Alt+F4, the taskbar's
    // Close and a close message from outside leave the window wandering.
    onCloseRequest = [] {};
}

void Tform_easteregg::FormCreate()
{
    storeFields(qlby::wanderStart(placeOf(*this), primaryScreen()));
}

void Tform_easteregg::storeFields(const qlby::WanderFields& fields)
{
    DriftX = fields.driftX;
    DriftY = fields.driftY;
    CentreX = fields.centreX;
    CentreY = fields.centreY;
    ScreenMidX = fields.screenMidX;
    ScreenMidY = fields.screenMidY;
}

void Tform_easteregg::Timer1Timer()
{
    // Above the other top-most windows that came up since the last tick.
    raiseToTopmost(false);
    const kit::TimeOfDay now = kit::timeOfDay();
    qlby::WanderRandom random(qlby::timeOfDaySeed(now.hour, now.minute, now.second, now.millisecond));
    qlby::WanderFields fields{DriftX, DriftY, CentreX, CentreY, ScreenMidX, ScreenMidY};
    // The screen size goes in as a function, so it is asked for after the move and a changed
    // resolution counts at once.
    const qlby::WindowPlace next = qlby::wanderStep(
        fields, placeOf(*this), [&](std::int32_t range) { return random.next(range); }, primaryScreen);
    // wanderStep changed only the local copy; without this the drift would start from its old
    // value on the next tick.
    storeFields(fields);
    setPosition(next.left, next.top);
}

void Tform_easteregg::img_TovikelClick()
{
    application().terminate();
}
