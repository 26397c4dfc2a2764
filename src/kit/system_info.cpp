/*
 * Asks the system afresh on each call for the screen's size in pixels and the clock.
 */
#include "kit/system_info.h"

#include "kit/win.h"

namespace kit {

Size primaryScreenSize()
{
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

TimeOfDay timeOfDay()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

} // namespace kit
