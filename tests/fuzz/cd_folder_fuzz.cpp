// Fuzz target: opening a CD folder, its Autorun.inf and _QLBY\qlby.ini read
// as the editor reads them. The first byte chooses how the input is read.
// - Even: a composition made from the input (kind, delay, place, target,
//   icon, root, the pictures' sizes), written by Finish's text functions and
//   read back. It must come back as that composition, without a fault.
// - 1 (mod 4): the rest is qlby.ini and Autorun.inf (apart at the first "\0\0"),
//   with the states of the files and pictures from the bytes after them.
//   The folder then opens either as a composition, which written and read
//   again gives itself, or with faults; every fault and note is in both
//   languages, and the message holds the German half first, then the English.
//
// - 3 (mod 4): a path dropped or named, folder, file or nothing (the next
//   byte): the root it stands for (a CD's _QLBY folder the folder above it).
#include "create/cd_folder_files.h"
#include "create/cd_folder_reader.h"
#include "dialogs/welcome_choice.h"
#include "startup/settings_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace qlby;

[[noreturn]] void fault(const char* what, const std::string& detail = "")
{
    std::fprintf(stderr, "fault: %s\n%s\n", what, detail.c_str());
    std::abort();
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    unsigned byte() { return at < size ? data[at++] : 0; }
    std::int32_t int32()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | byte();
        return static_cast<std::int32_t>(v);
    }
    // Text up to a zero byte, without the bytes `left_out`.
    std::string text(std::string_view leftOut)
    {
        std::string out;
        while (at < size && data[at] != 0) {
            const char c = static_cast<char>(data[at++]);
            if (leftOut.find(c) == std::string_view::npos)
                out += c;
        }
        ++at;
        return out;
    }
};

// A single line of an edit box, as the composition's paths and target hold them.
constexpr std::string_view notInALine("\r\n\x1A", 3);

CdFolderFound written(const ProjectSettings& c, const FoundPicture& enter, const FoundPicture& background,
                      const FoundPicture& icon)
{
    CdFolderFound found;
    found.folder = true;
    found.settings.state = FileState::read;
    found.settings.lines = readSettingsText(
        settingsFileText(settingsLinesFor(c.WelcomeKind, c.DelayText, c.EnterX, c.EnterY, c.StartsFD)));
    found.autorun.state = FileState::read;
    found.autorun.bytes = autorunText({!c.IconPath.empty(), !c.BackgroundPath.empty(), !c.EnterPath.empty()});
    found.enter = enter;
    found.background = background;
    found.icon = icon;
    return found;
}

std::string describe(const ProjectSettings& c)
{
    return "kind " + c.WelcomeKind + ", delay " + c.DelayText + " (" + std::to_string(c.DelayIndex) + "), at " +
           std::to_string(c.EnterX) + "," + std::to_string(c.EnterY) + ", target " + c.StartsFD + ", root " +
           c.CDRootPath + ", icon " + c.IconPath + ", background " + c.BackgroundPath + ", enter " + c.EnterPath;
}

bool same(const ProjectSettings& a, const ProjectSettings& b)
{
    return a.BackgroundPath == b.BackgroundPath && a.EnterPath == b.EnterPath && a.IconPath == b.IconPath &&
           a.CDRootPath == b.CDRootPath && a.EnterX == b.EnterX && a.EnterY == b.EnterY &&
           a.WelcomeKind == b.WelcomeKind && a.DelayIndex == b.DelayIndex && a.StartsFD == b.StartsFD &&
           a.DelayText == b.DelayText && a.IsEnglish == b.IsEnglish;
}

// Text fit for a message box: no control character but the line break.
bool printable(std::string_view text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\n') || u == 0x7F)
            return false;
    }
    return true;
}

void checkRemark(const Remark& r)
{
    if (r.german.empty() || r.english.empty() || r.german == r.english)
        fault("a remark not in both languages", r.german + " / " + r.english);
    if (r.german.find("\n\n") != std::string::npos || r.english.find("\n\n") != std::string::npos)
        fault("a remark with an empty line, which parts the languages", r.german);
    if ((!printable(r.german) || !printable(r.english)))
        fault("a value shown unescaped", r.german);
}

void checkMessage(const std::string& root, const CdFolderOpening& opening)
{
    for (const Remark& r : opening.faults)
        checkRemark(r);
    if (opening.delayNote)
        checkRemark(*opening.delayNote);
    if (opening.faults.empty())
        return;
    const std::string message = openingFaultsMessage(root, opening.faults);
    const std::size_t half = message.find("\n\nThe folder\n");
    if (!message.starts_with("Der Ordner\n") || half == std::string::npos)
        fault("a message not German first, then English", message);
    std::size_t de = 0, en = half;
    for (const Remark& r : opening.faults) {
        de = message.find("\n- " + r.german, de);
        en = message.find("\n- " + r.english, en);
        if (de == std::string::npos || de > half || en == std::string::npos)
            fault("a fault missing from its half of the message", message);
        ++de, ++en;
    }
}

FoundPicture picture(Input& in)
{
    FoundPicture p;
    switch (in.byte() % 4) {
    case 0: p.state = FoundPicture::State::decoded; break;
    case 1: p.state = FoundPicture::State::missing; break;
    case 2: p.state = FoundPicture::State::failed; p.failure = "JPEG error #53"; break;
    default: break;
    }
    p.width = static_cast<int>(in.byte() * 4);
    p.height = static_cast<int>(in.byte() * 2);
    return p;
}

void roundTrip(Input& in)
{
    static constexpr const char* kinds[] = {"click", "time", "none"};
    ProjectSettings c;
    setProjectDefaults(c);
    c.WelcomeKind = kinds[in.byte() % 3];
    c.DelayIndex = static_cast<std::uint8_t>(in.byte() % delayItems.size());
    c.DelayText = delayItems[c.DelayIndex];
    c.EnterX = in.int32();
    c.EnterY = in.int32();
    const bool icon = in.byte() % 2;
    const int enterWidth = 1 + static_cast<int>(in.byte() * 599 / 255);
    const int enterHeight = 1 + static_cast<int>(in.byte() * 449 / 255);
    const char drive = static_cast<char>('A' + in.byte() % 26);
    std::string folder = in.text(std::string_view("\0\r\n\x1A\"", 5));
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    c.CDRootPath = std::string(1, drive) + ":\\" + (folder.empty() ? "" : folder + "\\");
    c.StartsFD = in.text(notInALine);
    const std::string& root = c.CDRootPath;
    if (icon)
        c.IconPath = root + std::string(iconInRoot);
    const bool covered = enterWidth == 600 && enterHeight == 450;
    if (c.WelcomeKind == std::string("click"))
        c.EnterPath = root + std::string(enterInRoot);
    if (c.WelcomeKind == std::string("time") || (c.WelcomeKind == std::string("click") && !covered))
        c.BackgroundPath = root + std::string(backgroundInRoot);

    const FoundPicture decoded{FoundPicture::State::decoded, "", 600, 450};
    const FoundPicture enter{FoundPicture::State::decoded, "", enterWidth, enterHeight};
    const CdFolderOpening opening = cdFolderOpening(root, written(c, enter, decoded, decoded));
    checkMessage(root, opening);
    if (!opening.faults.empty())
        fault("what Finish wrote does not open", openingFaultsMessage(root, opening.faults));
    if (opening.delayNote)
        fault("a note on a delay from the list", remarkMessage(*opening.delayNote));
    if (!same(opening.composition, c))
        fault("what Finish wrote opens as another composition",
              describe(c) + "\n" + describe(opening.composition));
}

void anyFolder(Input& in)
{
    const std::string_view rest(reinterpret_cast<const char*>(in.data) + in.at, in.size - in.at);
    const std::size_t apart = rest.find(std::string_view("\0\0", 2));
    const std::string_view ini = rest.substr(0, apart);
    const std::string_view inf = apart == std::string_view::npos ? std::string_view() : rest.substr(apart + 2);
    std::size_t end = inf.find(std::string_view("\0\0", 2));
    const std::string_view autorun = inf.substr(0, end);
    in.at = end == std::string_view::npos ? in.size : in.at + apart + 2 + end + 2;

    const unsigned states = in.byte();
    CdFolderFound found;
    found.folder = (states & 1) == 0;
    found.settings.state = (states & 6) == 6 ? FileState::unreadable : (states & 6) == 4 ? FileState::missing : FileState::read;
    found.settings.lines = readSettingsText(ini);
    found.settings.failure = "File access denied";
    found.autorun.state = (states & 24) == 24 ? FileState::unreadable : (states & 24) == 16 ? FileState::missing : FileState::read;
    found.autorun.bytes = std::string(autorun);
    found.autorun.failure = "I/O error 23";
    found.enter = picture(in);
    found.background = picture(in);
    found.icon = picture(in);
    const std::string root = in.byte() % 2 ? "C:\\CD\\" : "\\\\server\\share\\CD\\";

    const CdFolderOpening opening = cdFolderOpening(root, found);
    checkMessage(root, opening);
    // The icon is taken as Windows names it: saved as UTF-16 or with the index
    // 0 (an icon file holds one icon; another index shows none).
    // A file saved as UTF-16 reaches the reader as the loader decodes it, so
    // the decoding must give every unit of the file, in its order.
    if (autorun.size() >= 2 && std::memcmp(autorun.data(), "\xFF\xFE", 2) == 0) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < autorun.size(); i += 2)
            units += static_cast<char16_t>(static_cast<unsigned char>(autorun[i]) |
                                           static_cast<unsigned char>(autorun[i + 1]) << 8);
        if (utf16Content(autorun) != units)
            fault("Autorun.inf saved as UTF-16 decoded otherwise", std::string(autorun));
    }
    if (found.autorun.state == FileState::read) {
        const std::optional<std::string> icon = iniValue(autorun, "Autorun", "Icon");
        const std::size_t comma = icon ? icon->find_last_of(',') : std::string::npos;
        if (comma != std::string::npos && comma + 1 < icon->size() &&
            icon->find_first_not_of('0', comma + 1) == std::string::npos &&
            iniValue("[Autorun]\nIcon=" + icon->substr(0, comma), "Autorun", "Icon") == std::string(iconInRoot) &&
            !autorunNamesIconCopy(autorun))
            fault("an icon named with an index is not taken", *icon);
    }
    if (!opening.faults.empty())
        return;
    const ProjectSettings& c = opening.composition;
    if (c.CDRootPath != root || c.DelayText != delayItems.at(c.DelayIndex))
        fault("a composition out of step", describe(c));
    // The numbers as the C library reads the lines.
    const SettingsLines& lines = found.settings.lines;
    if (std::strtoll(lines.enterX.c_str(), nullptr, 10) != c.EnterX ||
        std::strtoll(lines.enterY.c_str(), nullptr, 10) != c.EnterY)
        fault("a place that is not the line's number", lines.enterX + " " + lines.enterY + " " + describe(c));
    const long long delay = std::strtoll(lines.delay.c_str(), nullptr, 10);
    if (delay == std::atoi(c.DelayText.c_str()) ? opening.delayNote.has_value()
                                                 : !opening.delayNote ||
                                                       opening.delayNote->english.find(std::to_string(delay)) ==
                                                           std::string::npos)
        fault("a note on the delay exactly when it is not in the list, naming it", lines.delay + " " + describe(c));
    // Written again and read back, it is itself; an icon kept from elsewhere
    // on the CD is then the CD's own copy, which Finish made of it.
    const CdFolderOpening again = cdFolderOpening(root, written(c, found.enter, found.background, found.icon));
    if (!again.faults.empty())
        fault("an opened composition written again does not open", openingFaultsMessage(root, again.faults));
    ProjectSettings finished = c;
    if (!c.IconPath.empty())
        finished.IconPath = root + std::string(iconInRoot);
    if (again.delayNote || !same(again.composition, finished))
        fault("an opened composition written again opens as another", describe(c) + "\n" + describe(again.composition));
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return out;
}

// A dropped or named path: a folder (or nothing) stands for itself, a file
// only when it is a CD's Autorun.inf or _QLBY\qlby.ini, which stand for
// the folder they lie in.
void droppedPath(Input& in)
{
    const PathKind kind = static_cast<PathKind>(in.byte() % 3);
    const std::string path(reinterpret_cast<const char*>(in.data) + in.at, in.size - in.at);
    const std::optional<std::string> root = cdRootFor(path, kind);
    const std::string lower = lowerAscii(path);
    if (kind == PathKind::folder) {
        // A CD's program folder _QLBY (one backslash after it or none) stands
        // for the folder above it.
        const std::string_view name = std::string_view(lower).substr(0, lower.size() - lower.ends_with('\\'));
        if (name.ends_with("\\_qlby")) {
            if (root != path.substr(0, name.size() - 5))
                fault("a program folder that stands for another root", path + " -> " + root.value_or("(none)"));
            return;
        }
    }
    if (kind != PathKind::file) {
        if (root != (path.ends_with('\\') ? path : path + "\\"))
            fault("a folder that stands for another root", path);
        return;
    }
    std::optional<std::string> expected;
    for (const std::string_view tail : {std::string_view("autorun.inf"), std::string_view("_qlby\\qlby.ini")})
        if (lower.ends_with(tail) &&
            (lower.size() == tail.size() || lower[lower.size() - tail.size() - 1] == '\\'))
            expected = path.substr(0, path.size() - tail.size());
    if (root != expected)
        fault("a file that stands for another root", path + " -> " + root.value_or("(none)"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in{data, size};
    const unsigned mode = in.byte() % 4;
    if (mode == 3)
        droppedPath(in);
    else if (mode % 2 == 0)
        roundTrip(in);
    else
        anyFolder(in);
    return 0;
}
