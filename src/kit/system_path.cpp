/*
 * Fills both members, the wide path even when ansiPathOf finds a text.
 */
#include "kit/system_path.h"

#include "kit/code_page.h"

namespace kit {

SystemPath systemPathOf(const std::wstring& widePath)
{
    return {ansiPathOf(widePath), widePath};
}

} // namespace kit
