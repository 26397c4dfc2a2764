#pragma once
// A process the program started, watched from the message loop: when it
// ends, its exit code goes to a handler on the user-interface thread. The
// windows stay usable meanwhile; the watch looks at the process on a timer
// of its form, whose ticks also come while a message box is up.
#include "kit/handler.h"
#include "kit/handles.h"
#include "kit/timer.h"

namespace kit {

class Form;

class ProcessWatch {
public:
    explicit ProcessWatch(Form& form, unsigned pollMilliseconds = 100);
    ProcessWatch(const ProcessWatch&) = delete;
    ProcessWatch& operator=(const ProcessWatch&) = delete;

    // Watches this process (the watch owns its handle) until it ends; then
    // `onEnd` gets its exit code, once. A process watched before is let go.
    void watch(KernelHandle process, Handler<void(unsigned long exitCode)> onEnd);
    // A process is watched and has not ended yet.
    bool watching() const { return static_cast<bool>(process_); }

private:
    void poll();

    KernelHandle process_;
    Handler<void(unsigned long)> onEnd_;
    Timer timer_;
};

} // namespace kit
