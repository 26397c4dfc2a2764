#include "kit/process_watch.h"

#include "kit/form.h"

#include <utility>

namespace kit {

ProcessWatch::ProcessWatch(Form& form, unsigned pollMilliseconds) : timer_(form, pollMilliseconds, false)
{
    timer_.onTimer = [this] { poll(); };
}

void ProcessWatch::watch(KernelHandle process, Handler<void(unsigned long)> onEnd)
{
    process_ = std::move(process);
    onEnd_ = std::move(onEnd);
    timer_.setEnabled(static_cast<bool>(process_));
}

void ProcessWatch::poll()
{
    if (!process_ || WaitForSingleObject(process_.get(), 0) != WAIT_OBJECT_0)
        return;
    DWORD code = 0;
    if (!GetExitCodeProcess(process_.get(), &code))
        code = STILL_ACTIVE; // no code to be had: not one the process gives on success
    // Let go first: the handler may start the next process.
    timer_.setEnabled(false);
    process_.reset();
    const Handler<void(unsigned long)> onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd)
        onEnd(code);
}

} // namespace kit
