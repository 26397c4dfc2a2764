// Fuzz target: any bytes as qlby.ini, read whole and in chunks of every
// size the input's first byte chooses. Both ways must give the same lines,
// each within the input's size, and never more than five.
#include "startup/settings_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const qlby::SettingsLines whole = qlby::readSettingsText(bytes);

    const std::size_t chunk = size ? static_cast<std::size_t>(data[0] % 17) + 1 : 1;
    qlby::SettingsFileReader reader;
    for (std::size_t at = 0; at < size; at += chunk)
        if (!reader.feed(bytes.substr(at, chunk)))
            break;
    const qlby::SettingsLines chunked = reader.finish();

    const std::string_view a[] = {whole.kind, whole.delay, whole.enterX, whole.enterY, whole.target};
    const std::string_view b[] = {chunked.kind, chunked.delay, chunked.enterX, chunked.enterY, chunked.target};
    std::size_t total = 0;
    for (int i = 0; i < 5; ++i) {
        if (a[i] != b[i])
            std::abort();
        if (a[i].find('\n') != std::string_view::npos || a[i].find('\r') != std::string_view::npos ||
            a[i].find('\x1A') != std::string_view::npos)
            std::abort(); // line ends and the end-of-file byte never reach a value
        total += a[i].size();
    }
    if (total > size)
        std::abort();
    return 0;
}
