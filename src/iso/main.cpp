// qlbyiso FOLDER [IMAGE.iso] [--label NAME]: an ISO 9660 image with Joliet
// names of a CD folder.
#include "iso/run.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include "iso/name_codec.h"
#include "iso/platform.h"

// The wide command line, so that the arguments are whole whatever the
// system's ANSI code page is; the program's text is UTF-8.
int wmain(int argc, wchar_t** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view arg = argv[i];
        const std::optional<std::string> text = iso::utf16ToUtf8(std::u16string(arg.begin(), arg.end()));
        if (!text) {
            iso::platform::writeError("qlbyiso: argument " + std::to_string(i) +
                                      " is not valid UTF-16 (a surrogate stands alone)\n");
            return 2;
        }
        args.push_back(*text);
    }
    return iso::run(args);
}
#else
int main(int argc, char** argv)
{
    return iso::run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
