/*
 * Passes WinControl a null class name and supplies the class through windowClass(), which throws
 * Failure when the rich edit library cannot be loaded.
 */
#include "kit/rich_text.h"

#include "kit/system_libraries.h"

#include <richedit.h>

namespace kit {

RichText::RichText(ControlParent parent, const ControlLayout& layout, RichTextStyle style)
    : WinControl(parent, layout, nullptr, "",
                 ES_MULTILINE | ES_READONLY | (style.verticalScrollBar ? WS_VSCROLL | ES_DISABLENOSCROLL : 0),
                 WS_EX_CLIENTEDGE)
{
}

const char* RichText::windowClass() const
{
    return richEditClass();
}

} // namespace kit
