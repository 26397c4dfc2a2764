#include "kit/save_dialog.h"

#include "kit/application.h"
#include "kit/code_page.h"
#include "kit/failure.h"
#include "kit/form.h"
#include "kit/open_dialog.h"
#include "kit/system_libraries.h"

#include <commdlg.h>

namespace kit {

std::optional<std::string> SaveDialog::execute(Form& owner)
{
    const CommonDialogs& dialogs = commonDialogs();
    const std::wstring filter = wideFromAnsi(openDialogFilter(filter_));
    const std::wstring extension = wideFromAnsi(extension_);
    const std::wstring title = wideFromAnsi(title_);
    const std::wstring proposed = wideFromAnsi(proposed_);
    // The folder and the name apart: the dialog opens in the folder and
    // shows the name alone.
    const std::size_t cut = proposed.find_last_of(L'\\');
    const std::wstring folder = cut == std::wstring::npos ? L"" : proposed.substr(0, cut == 2 ? 3 : cut);
    const std::wstring name = cut == std::wstring::npos ? proposed : proposed.substr(cut + 1);
    wchar_t file[MAX_PATH * 2] = L"";
    name.copy(file, std::min<std::size_t>(name.size(), MAX_PATH * 2 - 1));

    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof(settings);
    settings.hwndOwner = owner.handle();
    settings.lpstrFilter = filter_.empty() ? nullptr : filter.c_str();
    settings.nFilterIndex = 1;
    settings.lpstrFile = file;
    settings.nMaxFile = MAX_PATH * 2;
    settings.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    settings.lpstrTitle = title.empty() ? nullptr : title.c_str();
    settings.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    settings.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT |
                     OFN_NOCHANGEDIR | OFN_NOREADONLYRETURN;

    BOOL chosen = FALSE;
    {
        const Application::ModalScope waiting(owner.application(), settings.hwndOwner);
        chosen = dialogs.getSaveFileName(&settings);
    }
    if (chosen) {
        if (std::optional<std::string> path = ansiPathOf(file))
            return path;
        throw Failure(unnamablePathText(file));
    }
    if (const DWORD error = dialogs.extendedError()) {
        std::string hex;
        for (DWORD rest = error; rest; rest >>= 4)
            hex.insert(hex.begin(), "0123456789abcdef"[rest & 0xF]);
        throw Failure("The save dialog failed (error 0x" + hex + ")");
    }
    return std::nullopt;
}

} // namespace kit
