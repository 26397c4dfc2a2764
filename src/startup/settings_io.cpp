#include "startup/settings_io.h"

#include "kit/failure.h"
#include "kit/handles.h"
#include "startup/welcome_rules.h"

namespace qlby {

SettingsLines readSettingsFile(const std::string& path)
{
    kit::KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        throw kit::Failure(fileErrorText(GetLastError()));
    // Read in chunks and only as far as the five lines go: a huge file costs
    // no more than its first lines.
    SettingsFileReader reader;
    char chunk[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr))
            throw kit::Failure(fileErrorText(GetLastError()));
        if (got == 0 || !reader.feed(std::string_view(chunk, got)))
            break;
    }
    return reader.finish();
}

} // namespace qlby
