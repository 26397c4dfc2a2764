#pragma once
// A timer on the user-interface thread. It runs while it is enabled and its
// interval is above 0.
#include "kit/handler.h"
#include "kit/win.h"

#include <cstdint>

namespace kit {

// The performance counter in microseconds: a steady clock for short spans.
std::uint64_t steadyMicroseconds();

class Form;

class Timer {
public:
    Timer(Form& form, unsigned interval, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    unsigned interval() const { return interval_; }
    void setInterval(unsigned milliseconds);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool running() const { return running_; }

    Handler<void()> onTimer;

    // Called by the form.
    UINT_PTR id() const { return id_; }
    void tick();

private:
    void update();

    Form& form_;
    unsigned interval_;
    bool enabled_;
    bool running_ = false;
    UINT_PTR id_;
};

} // namespace kit
