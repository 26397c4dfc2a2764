#pragma once
// The welcome-screen dialog's rules: which controls each welcome kind
// enables, the kind its radio buttons stand for, the delay list, and the
// scroll bars' ranges from the pictures' sizes.
#include <array>
#include <string>

namespace qlby {

enum class WelcomeChoice { none, click, time };

// The enabling table: one column per kind.
struct WelcomeEnabling {
    bool innerPair;      // rbtn_TillClick, rbtn_TillTime
    bool delay;          // cobx_Delay
    bool backgroundPath; // tbx_BackgroundPath, btn_bp
    bool enterPath;      // tbx_EnterPath, btn_ep
    bool position;       // hsb_EnterXPos, vsb_EnterYPos
};

WelcomeEnabling enablingFor(WelcomeChoice choice);

// How the dialog opens for a stored kind, compared exactly: "none", "click",
// and "time" for anything else.
WelcomeChoice choiceForKind(const std::string& welcomeKind);

// What Apply stores for the radio buttons' state.
const char* kindFor(bool notShow, bool tillClick);

inline constexpr std::array<const char*, 8> delayItems{"1", "2", "3", "5", "7", "10", "15", "20"};

// The scroll range for a picture in an area: the room left, none (0) when
// the picture is as large as the area or larger.
int positionMaximum(int areaSize, int pictureSize);

} // namespace qlby
