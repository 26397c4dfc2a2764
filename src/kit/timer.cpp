#include "kit/timer.h"

#include "kit/application.h"
#include "kit/form.h"

namespace kit {

std::uint64_t steadyMicroseconds()
{
    LARGE_INTEGER frequency, count;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&count);
    const auto f = static_cast<std::uint64_t>(frequency.QuadPart);
    const auto c = static_cast<std::uint64_t>(count.QuadPart);
    return c / f * 1000000 + c % f * 1000000 / f;
}

Timer::Timer(Form& form, unsigned interval, bool enabled)
    : form_(form), interval_(interval), enabled_(enabled), id_(form.attach(*this))
{
    update();
}

Timer::~Timer()
{
    if (running_)
        KillTimer(form_.handle(), id_);
    form_.detach(*this);
}

void Timer::setInterval(unsigned milliseconds)
{
    interval_ = milliseconds;
    update();
}

void Timer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    update();
}

void Timer::update()
{
    if (running_)
        KillTimer(form_.handle(), id_);
    // An interval of 0 means no timer at all.
    running_ = enabled_ && interval_ > 0 && SetTimer(form_.handle(), id_, interval_, nullptr) != 0;
}

void Timer::tick()
{
    // A WM_TIMER already queued can still arrive after KillTimer; running_ drops it.
    if (running_ && onTimer)
        form_.application().guard(onTimer);
}

} // namespace kit
