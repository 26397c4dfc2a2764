/*
 * Turns the command line into an Arguments value and tells which image names Windows would take
 * for a device. parseArguments does not throw for bad usage: it fills the error field and returns,
 * and folder and image are set only after all checks have passed.
 */
#include "iso/arguments.h"

#include "iso/joliet_name.h"
#include "iso/name_codec.h"

namespace iso {

const char* const usage =
    "usage: qlbyiso FOLDER [IMAGE.iso] [--label NAME]\n"
    "Writes an ISO 9660 image with Joliet names of everything in FOLDER,\n"
    "to FOLDER.iso beside the folder unless IMAGE.iso is given.\n"
    "  --label NAME  the volume label (default: the folder's name)\n";

Arguments parseArguments(const std::vector<std::string>& args)
{
    Arguments a;
    std::vector<std::string> positional;
    // Cleared by "--", after which a leading dash means nothing: "-- -x" names the folder "-x".
    bool options = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty argument is kept as positional, so that it is reported below as an empty name
        // and not silently dropped.
        if (!options || arg.empty() || arg[0] != '-' || arg == "-") {
            positional.push_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "-h" || arg == "--help") {
            a.help = true;
        } else if (arg == "--label") {
            // The next argument is taken whatever it looks like: "--label --help" sets the label
            // "--help".
            if (i + 1 == args.size()) {
                a.error = "--label needs a name";
                return a;
            }
            a.label = args[++i];
        } else if (arg.rfind("--label=", 0) == 0) {
            // Skips the 8 characters of "--label="; with nothing after them the label is empty and
            // is refused below.
            a.label = arg.substr(8);
        } else {
            a.error = "unknown option " + arg;
            return a;
        }
    }
    // Help needs no folder, so it returns before the positional checks.
    if (a.help)
        return a;
    if (positional.empty() || positional.size() > 2) {
        a.error = positional.empty() ? "a folder is needed" : "too many arguments";
        return a;
    }
    if (positional[0].empty() || (positional.size() == 2 && positional[1].empty())) {
        a.error = positional[0].empty() ? "the folder's name is empty" : "the image's name is empty";
        return a;
    }
    if (a.label && a.label->empty()) {
        a.error = "the label must not be empty";
        return a;
    }
    a.folder = positional[0];
    if (positional.size() == 2)
        a.image = positional[1];
    return a;
}

} // namespace iso

namespace iso {

std::optional<std::string> imageNameProblem(const std::string& image, PathStyle style)
{
    // A name that is not valid UTF-8 gives no UTF-16 text to compare and so reports no problem
    // here.
    const std::optional<std::u16string> name = utf8ToUtf16(lastName(image, style));
    if (!name || !windowsDeviceName(*name))
        return std::nullopt;
    return image + ": Windows keeps the name for a device, which would take the image and keep nothing; "
                   "give the image another name";
}

} // namespace iso
