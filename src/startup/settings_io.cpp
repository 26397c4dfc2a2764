#include "startup/settings_io.h"

#include "kit/file.h"

namespace qlby {

SettingsLines readSettingsFile(const std::string& path)
{
    kit::InputFile file(path);
    // Read in chunks and only as far as the five lines go: a huge file costs
    // no more than its first lines.
    SettingsFileReader reader;
    char chunk[16384];
    for (;;) {
        const std::size_t got = file.read(chunk, sizeof(chunk));
        if (got == 0 || !reader.feed(std::string_view(chunk, got)))
            break;
    }
    return reader.finish();
}

} // namespace qlby
