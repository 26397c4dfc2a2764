#pragma once
// The system's progress bar (comctl32, loaded when the first bar makes its
// window): how much of a job is done, as a part of the whole.
#include "kit/control.h"

#include <cstdint>

namespace kit {

class ProgressBar : public WinControl {
public:
    // The steps the bar shows the whole in.
    static constexpr int steps = 1000;

    ProgressBar(ControlParent parent, const ControlLayout& layout);

    // Shows `done` of `total` (nothing of nothing); more than the whole is the whole.
    void setDone(std::uint64_t done, std::uint64_t total);
    // 0 to steps.
    int position() const { return position_; }

protected:
    const char* windowClass() const override;
    void windowCreated() override;

private:
    int position_ = 0;
};

} // namespace kit
