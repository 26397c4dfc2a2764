/*
 * Finds the CD root a path belongs to and rebuilds the editor's composition from what was found
 * there. It works on texts and states handed in, without opening a file: picturesToLoad first says
 * which pictures are wanted, the caller loads them, and cdFolderOpening then judges the whole.
 * Faults are collected in German and English side by side and make the folder refused; notes only
 * tell what was changed or is not taken over. Autorun.inf is scanned twice, once for its icon and
 * once for the lines Finish would not write, and both scans split lines, quotes and sections
 * alike.
 */
#include "create/cd_folder_reader.h"

#include "create/cd_folder_files.h"

#include "dialogs/path_check.h"
#include "dialogs/welcome_choice.h"
#include "kit/folder_path.h"
#include "startup/int_text.h"
#include "startup/settings_file.h"
#include "startup/welcome_rules.h"

#include <algorithm>
#include <cstdlib>

namespace qlby {

namespace {

constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";

// The profile functions' blanks: the C library's spaces and the end-of-file byte.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '\x1A';
}

// The result is a view into the given text, so it lives only as long as that text does. A text of
// blanks alone becomes empty.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    return kit::equalIgnoringCase(std::string(a), std::string(b));
}

// What comes after the last backslash, and what comes before it (with it).
std::string_view nameOf(std::string_view path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Keeps the backslash, so a file name can be appended as it is; a path without one gives an empty
// view. With nameOf it splits "D:\cd\Autorun.inf" into "D:\cd\" and "Autorun.inf".
std::string_view folderPart(std::string_view path)
{
    const std::size_t slash = path.find_last_of('\\');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string quoted(std::string_view value)
{
    return quotedValue(value);
}

// The name is a view: for the icon it points into the text read from Autorun.inf, which has to
// outlive the check.
struct PictureNames {
    std::string_view inRoot;
    const char* german;
    const char* english;
};
constexpr PictureNames enterNames{enterInRoot, "das Enterbild", "the enter picture"};
constexpr PictureNames backgroundNames{backgroundInRoot, "das Hintergrundbild", "the background picture"};

// A picture the kind uses: the fault when it is missing or does not decode.
void checkPicture(const FoundPicture& picture, const PictureNames& names, std::vector<Remark>& faults)
{
    // The icon's name comes from Autorun.inf: shown whole, and escaped, so
    // that no byte of it ends or garbles the message.
    const std::string file = escapedValue(names.inRoot);
    const std::string de = file + " (" + names.german + ")";
    const std::string en = file + " (" + names.english + ")";
    // A picture that was not looked for counts as missing here, so a picture the kind needs can
    // never pass unseen if the loading step left it out.
    switch (picture.state) {
    case FoundPicture::State::decoded:
        return;
    case FoundPicture::State::failed:
        faults.push_back({de + " lässt sich nicht laden: " + picture.failure,
                          en + " cannot be loaded: " + picture.failure});
        return;
    case FoundPicture::State::missing:
    case FoundPicture::State::notLooked:
        break;
    }
    faults.push_back({de + " fehlt", en + " is missing"});
}

std::string seconds(const std::string& count, bool german)
{
    if (count == "1")
        return german ? "1 Sekunde" : "1 second";
    return count + (german ? " Sekunden" : " seconds");
}

// Called only when the number asked for is not in the list, with the index nearestDelayIndex chose
// for it.
Remark delayNoteFor(std::int32_t asked, std::uint8_t index)
{
    const std::string askedText = std::to_string(asked);
    const std::string taken = delayItems[index];
    // Of two equally near entries the shorter was taken, the one before the other.
    const auto distance = [asked](const char* item) {
        // Widened to 64 bits first, because the delay comes from a file and may lie at the end of
        // the 32-bit range, where the subtraction would overflow.
        return std::abs(static_cast<std::int64_t>(std::atoi(item)) - asked);
    };
    // Only the following entry can be equally near: nearestDelayIndex keeps the earlier of two
    // equals, so a tie with the entry before would have chosen that one. With neighbours 10 and 20
    // and 15 asked for, both distances are 5, 10 is taken and the text says so.
    const bool tie = index + 1u < delayItems.size() && distance(delayItems[index + 1u]) == distance(delayItems[index]);
    return {"Die Verzögerung von " + seconds(askedText, true) + " steht nicht in der Liste.\n" +
                (tie ? "Genommen wurde der kürzere der beiden nächsten Einträge: "
                     : "Genommen wurde der nächste Eintrag: ") +
                seconds(taken, true) + ".",
            "A delay of " + seconds(askedText, false) + " is not in the list.\n" +
                (tie ? "The shorter of the two nearest entries was taken: " : "The nearest entry was taken: ") +
                seconds(taken, false) + "."};
}

} // namespace

// Gives the root with its closing backslash, or nothing for a file that belongs to no CD folder.
// Files can then be appended to the result directly.
std::optional<std::string> cdRootFor(std::string_view path, PathKind kind)
{
    if (kind == PathKind::folder) {
        // The program folder of a CD stands for the CD it belongs to.
        std::string_view folder = path;
        // The closing backslash goes first, as nameOf would otherwise see an empty name:
        // "D:\cd\_QLBY\" is cut to "D:\cd\_QLBY", its name matches, and the root is "D:\cd\".
        if (folder.size() > 1 && folder.back() == '\\')
            folder.remove_suffix(1);
        // A bare "_QLBY" with no folder before it has no parent to give, so it is taken as a root
        // itself.
        if (sameName(nameOf(folder), programFolderName) && !folderPart(folder).empty())
            return std::string(folderPart(folder));
    }
    // A path where nothing exists is passed on like a folder; cdFolderOpening then says that there
    // is no such folder.
    if (kind != PathKind::file)
        return withTrailingBackslash(std::string(path));
    const std::string_view folder = folderPart(path);
    if (sameName(nameOf(path), autorunFileName))
        return std::string(folder);
    if (sameName(nameOf(path), settingsFileName) && folder.size() > 1) {
        // A qlby.ini counts only inside the program folder: "D:\cd\_QLBY\qlby.ini" leads to
        // "D:\cd\", while "D:\cd\qlby.ini" gives nothing.
        const std::string_view programFolder = folder.substr(0, folder.size() - 1);
        if (sameName(nameOf(programFolder), programFolderName))
            return std::string(folderPart(programFolder));
    }
    return std::nullopt;
}

// Nothing means the key was not found in the section; an empty string means it is there without a
// value. Of several equal keys the first counts, and names are compared without regard to case.
std::optional<std::string> iniValue(std::string_view text, std::string_view section, std::string_view key)
{
    // The mark has to go before the first line is looked at, or that line would not begin with "["
    // and its section would be missed.
    if (text.substr(0, utf8Mark.size()) == utf8Mark)
        text.remove_prefix(utf8Mark.size());
    bool inSection = false;
    while (!text.empty()) {
        // Either line-end character ends a line, so CR LF yields an extra empty line, which
        // matches no key.
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() == '[') {
            // The last bracket closes the name, and what follows it is ignored. A line with no
            // closing bracket is no section and is treated as a key line below.
            const std::size_t close = line.find_last_of(']');
            if (close != std::string_view::npos) {
                // Only the first section of that name counts.
                if (inSection)
                    return std::nullopt;
                inSection = sameName(line.substr(1, close - 1), section);
                continue;
            }
        }
        if (!inSection)
            continue;
        const std::size_t equals = line.find('=');
        if (!sameName(trimmed(line.substr(0, equals)), key))
            continue;
        // A key standing alone on its line counts as present and empty.
        if (equals == std::string_view::npos)
            return std::string();
        std::string_view value = trimmed(line.substr(equals + 1));
        // One pair of quotes is taken off, and only when both ends are the same sign. The length
        // check keeps a single quote sign from serving as both ends.
        if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

// True only when the icon entry leads to the place where Finish puts its copy, with index 0; an
// icon file elsewhere on the CD gives false.
bool autorunNamesIconCopy(std::string_view autorunText)
{
    const AutorunIcon icon = autorunIcon(autorunText);
    return icon.kind == AutorunIcon::Kind::file && sameName(icon.file, iconInRoot);
}

// Without an Icon entry, or with an empty one, the result stays as it was made. Otherwise `named`
// keeps the entry's text for messages, and `file` the path without index, quotes or a single
// leading backslash.
AutorunIcon autorunIcon(std::string_view autorunText)
{
    AutorunIcon icon;
    const std::optional<std::string> value = iniValue(autorunText, "Autorun", "Icon");
    if (!value || value->empty())
        return icon;
    icon.named = *value;
    // The index after the last comma, when what follows it is a number (or
    // nothing, or a lone sign, which the shell reads as 0); a comma in a
    // file's name is kept.
    std::string_view file = *value;
    long long index = 0;
    if (const std::size_t comma = file.find_last_of(','); comma != std::string_view::npos) {
        // For "_QLBY\qlby.exe,0" the part after the comma is all digits, so the index is 0 and the
        // file is what stands before it. For "a,b.ico" that part is "b.ico", no number, and the
        // whole text stays the file's name.
        const std::string_view number = trimmed(file.substr(comma + 1));
        std::size_t digits = number.size() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
        while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9')
            ++digits;
        if (digits == number.size()) {
            // At most 12 characters are converted, so a long row of digits from the file cannot
            // overflow the number.
            index = std::atoll(std::string(number.substr(0, std::min<std::size_t>(number.size(), 12))).c_str());
            // Quotes around the path alone are still there at this point: iniValue strips a pair
            // only when it encloses the whole value, index included.
            file = trimmed(file.substr(0, comma));
            if (file.size() > 1 && file.front() == '"' && file.back() == '"')
                file = file.substr(1, file.size() - 2);
        }
    }
    // A path from the CD's root.
    if (!file.empty() && file.front() == '\\' && (file.size() < 2 || file[1] != '\\'))
        file.remove_prefix(1);
    icon.file = std::string(file);
    // One leading backslash was removed above, so one that is still there belongs to a network
    // path. A colon means a drive. Neither can be appended to the root, and an empty name is no
    // file; testing for it first also guards the look at the first character.
    const bool offTheCd = file.empty() || file.find(':') != std::string_view::npos || file.front() == '\\';
    const std::string_view name = nameOf(file);
    // The length check wants something before the ending, so a file called just ".ico" does not
    // count.
    const bool iconFile = name.size() > 4 && sameName(name.substr(name.size() - 4), ".ico");
    // The index has to be 0 in both accepted cases: "_QLBY\qlby.exe" is the program's own icon,
    // but "_QLBY\qlby.exe,1" becomes `other` and later a note to the user.
    if (!offTheCd && index == 0 && sameName(file, programInRoot))
        icon.kind = AutorunIcon::Kind::programs;
    else if (!offTheCd && index == 0 && iconFile)
        icon.kind = AutorunIcon::Kind::file;
    else
        icon.kind = AutorunIcon::Kind::other;
    return icon;
}

// Nothing means there is no UTF-16 mark and the bytes are to be used as they are; a file holding
// only the mark gives an empty text instead.
std::optional<std::u16string> utf16Content(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const bool little = byte(0) == 0xFF && byte(1) == 0xFE;
    const bool big = byte(0) == 0xFE && byte(1) == 0xFF;
    if (!little && !big)
        return std::nullopt;
    std::u16string text;
    // Starts behind the mark and takes bytes in pairs; an odd last byte is dropped. After the mark
    // FF FE, the bytes 5B 00 give 0x005B, which is "[".
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += static_cast<char16_t>(little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1));
    return text;
}

// Returns trimmed lines in file order. Comments, lines before the first section and whole foreign
// sections are included; only empty lines and the three that Finish writes itself are left out.
std::vector<std::string> linesFinishDoesNotWrite(std::string_view text)
{
    if (text.substr(0, utf8Mark.size()) == utf8Mark)
        text.remove_prefix(utf8Mark.size());
    std::vector<std::string> lines;
    // 0 before any section, 1 in the first [Autorun], 2 after it.
    int place = 0;
    bool iconSeen = false;
    bool openSeen = false;
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        const std::string_view raw = text.substr(0, end);
        const std::string_view line = trimmed(raw);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        // The first [Autorun] is passed over, but only if no other section came before it. Any
        // other header, a second [Autorun] too, moves to 2 and is listed, and from there on every
        // line is listed.
        if (line.front() == '[' && line.find(']') != std::string_view::npos) {
            const bool autorun = sameName(line.substr(1, line.find_last_of(']') - 1), "Autorun");
            if (autorun && place == 0) {
                place = 1;
                continue;
            }
            place = 2;
        } else if (place == 1) {
            const std::size_t equals = line.find('=');
            const std::string_view key = trimmed(line.substr(0, equals));
            std::string_view value = equals == std::string_view::npos ? std::string_view() : trimmed(line.substr(equals + 1));
            if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // Whatever the first Icon line says is left out here, because autorunIcon judges it. A
            // second one has no effect on the icon and is listed.
            if (sameName(key, "Icon") && !iconSeen) {
                iconSeen = true;
                continue;
            }
            if (sameName(key, "Open") && !openSeen) {
                // Set even when the value differs, as only the first Open line is compared. One
                // that starts anything but the program with "welcome" falls through and is listed.
                openSeen = true;
                if (sameName(value, std::string(programInRoot) + " welcome"))
                    continue;
            }
        }
        lines.push_back(std::string(line));
    }
    return lines;
}

// Says what to decode before cdFolderOpening can run. If qlby.ini was not read, no picture is
// wanted, since the opening then ends before it looks at any.
PicturesToLoad picturesToLoad(const FoundSettings& settings, const FoundFile& autorun)
{
    if (settings.state != FileState::read)
        return {};
    const WelcomeKind kind = welcomeKindOf(settings.lines.kind);
    // The kind click asks for the background as well, although a large enter picture may hide it:
    // that size is known only after decoding. Time needs the background alone, and none needs
    // neither.
    PicturesToLoad look{kind == WelcomeKind::click, kind == WelcomeKind::click || kind == WelcomeKind::time, false, ""};
    if (autorun.state == FileState::read) {
        const AutorunIcon icon = autorunIcon(autorun.bytes);
        // The icon does not depend on the kind. Only an icon file on the CD is loaded; the
        // program's own icon needs no check.
        look.icon = icon.kind == AutorunIcon::Kind::file;
        if (look.icon)
            look.iconFile = icon.file;
    }
    return look;
}

// Gives the index of the entry with the smallest distance, so a number outside the list ends at
// its first or last entry.
std::uint8_t nearestDelayIndex(std::int32_t seconds)
{
    std::uint8_t nearest = 0;
    // Below zero means that no entry has been compared yet, so the first one is always taken.
    std::int64_t best = -1;
    for (std::uint8_t i = 0; i < delayItems.size(); ++i) {
        const std::int64_t distance = std::abs(static_cast<std::int64_t>(std::atoi(delayItems[i])) - seconds);
        // The list rises, so a later entry only wins when it is nearer.
        if (best < 0 || distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

// Returns early only where nothing further can be judged: no folder, or no qlby.ini that was read.
// After that each check adds its fault and goes on, so the user sees them all at once. With faults
// present the composition may be only partly filled and must not be used.
CdFolderOpening cdFolderOpening(const std::string& root, const CdFolderFound& found)
{
    CdFolderOpening opening;
    std::vector<Remark>& faults = opening.faults;
    if (!found.folder) {
        faults.push_back({"den Ordner gibt es nicht, oder er kann nicht gelesen werden",
                          "there is no such folder, or it cannot be read"});
        return opening;
    }
    // Finish makes its folders from a drive letter on, as the autorun dialog demands.
    if (!checkPaths(root, "").applyEnabled)
        faults.push_back({"er liegt auf keinem Laufwerk mit Buchstaben (wie C:\\)",
                          "it is not on a drive with a letter (such as C:\\)"});
    const std::string settingsFile(settingsInRoot);
    switch (found.settings.state) {
    case FileState::read:
        break;
    case FileState::missing:
        faults.push_back({settingsFile + " fehlt: der Ordner hält keine CD von CD-Quillbay",
                          settingsFile + " is missing: the folder holds no CD made by CD-Quillbay"});
        return opening;
    case FileState::unreadable:
        faults.push_back({settingsFile + " kann nicht gelesen werden: " + found.settings.failure,
                          settingsFile + " cannot be read: " + found.settings.failure});
        return opening;
    }

    const SettingsLines& lines = found.settings.lines;
    const auto lineFault = [&](int line, const std::string& de, const std::string& en) {
        const std::string n = std::to_string(line);
        faults.push_back({settingsFile + ", Zeile " + n + ": " + de, settingsFile + ", line " + n + ": " + en});
    };
    ProjectSettings& c = opening.composition;
    // The defaults come first because a line with a fault, or a picture the kind does not use,
    // leaves its field untouched.
    setProjectDefaults(c);
    c.CDRootPath = root;

    const WelcomeKind kind = welcomeKindOf(lines.kind);
    if (kind == WelcomeKind::other)
        lineFault(1, "die Art " + quoted(lines.kind) + " ist unbekannt (bekannt sind click, time und none)",
                  "the kind " + quoted(lines.kind) + " is unknown (known are click, time and none)");
    else
        c.WelcomeKind = lines.kind;

    if (const std::optional<std::int32_t> delay = parseInteger(lines.delay)) {
        c.DelayIndex = nearestDelayIndex(*delay);
        c.DelayText = delayItems[c.DelayIndex];
        // Compared as numbers, not as text, so a different spelling of a listed number brings no
        // note.
        if (std::atoi(delayItems[c.DelayIndex]) != *delay)
            opening.delayNote = delayNoteFor(*delay, c.DelayIndex);
    } else {
        lineFault(2, "die Verzögerung " + quoted(lines.delay) + " ist keine ganze Zahl",
                  "the delay " + quoted(lines.delay) + " is not a whole number");
    }
    // Reads one coordinate; text that is no number becomes a fault for its line and leaves the
    // default in place.
    const auto place = [&](int line, const std::string& text, const char* axis, std::int32_t& into) {
        if (const std::optional<std::int32_t> value = parseInteger(text))
            into = *value;
        else
            lineFault(line, std::string("die ") + axis + "-Position " + quoted(text) + " ist keine ganze Zahl",
                      std::string("the ") + axis + " position " + quoted(text) + " is not a whole number");
    };
    place(3, lines.enterX, "X", c.EnterX);
    place(4, lines.enterY, "Y", c.EnterY);

    constexpr std::string_view up = "..\\";
    // The target is stored as seen from _QLBY, the editor keeps it as seen from the root:
    // "..\start.exe" becomes "start.exe". A target shorter than the prefix compares unequal and is
    // a fault.
    if (lines.target.compare(0, up.size(), up) == 0)
        c.StartsFD = lines.target.substr(up.size());
    else
        lineFault(5, "das Ziel " + quoted(lines.target) + " beginnt nicht mit ..\\",
                  "the target " + quoted(lines.target) + " does not start with ..\\");

    // The pictures the kind uses, by the rules of the welcome screen and of Browse.
    if (kind == WelcomeKind::click) {
        const FoundPicture& enter = found.enter;
        checkPicture(enter, enterNames, faults);
        const bool decoded = enter.state == FoundPicture::State::decoded;
        // Exactly 600 x 450 is allowed and one pixel more in either direction is a fault. The size
        // is looked at only after decoding, since otherwise it says nothing.
        if (decoded && (enter.width > welcomeWidth || enter.height > welcomeHeight))
            faults.push_back(
                {std::string(enterInRoot) + " (" + enterNames.german + ") ist mit " + std::to_string(enter.width) +
                     " x " + std::to_string(enter.height) + " Pixeln größer als das Begrüßungsbild (600 x 450)",
                 std::string(enterInRoot) + " (" + enterNames.english + ") is " + std::to_string(enter.width) +
                     " x " + std::to_string(enter.height) + " pixels, larger than the welcome screen (600 x 450)"});
        c.EnterPath = root + std::string(enterInRoot);
        opening.showsEnter = true;
        // An enter picture of the screen's size covers it: no background then.
        opening.showsBackground = !(decoded && enterCoversScreen(enter.width, enter.height));
    } else if (kind == WelcomeKind::time) {
        opening.showsBackground = true;
    }
    if (opening.showsBackground) {
        checkPicture(found.background, backgroundNames, faults);
        // The path points to the CD's own copy, so a later Finish into the same folder finds
        // source and destination to be one file.
        c.BackgroundPath = root + std::string(backgroundInRoot);
    }
    // An Autorun.inf that is there but cannot be read might name the icon.
    if (found.autorun.state == FileState::unreadable)
        faults.push_back({std::string(autorunFileName) + " kann nicht gelesen werden: " + found.autorun.failure,
                          std::string(autorunFileName) + " cannot be read: " + found.autorun.failure});
    // A missing Autorun.inf is neither fault nor note: the icon path keeps its default.
    if (found.autorun.state == FileState::read) {
        const std::string autorunName(autorunFileName);
        const AutorunIcon icon = autorunIcon(found.autorun.bytes);
        if (icon.kind == AutorunIcon::Kind::file) {
            // Kept wherever it lies on the CD: Finish copies it to _QLBY\Autorun.ico.
            checkPicture(found.icon, {icon.file, "das Autorun-Icon", "the icon"}, faults);
            c.IconPath = root + icon.file;
        } else if (icon.kind == AutorunIcon::Kind::other) {
            // Only a note, because the folder can be opened without this icon; the user learns
            // that the next Finish would replace it.
            opening.autorunNotes.push_back(
                {autorunName + " gibt der CD das Icon " + quoted(icon.named) +
                     ", das CD-Quillbay nicht übernehmen kann: \"Fertigstellen\" gibt ihr das Icon des Programms, "
                     "solange keines gewählt ist.",
                 autorunName + " gives the CD the icon " + quoted(icon.named) +
                     ", which CD-Quillbay cannot take over: \"Finish\" gives it the program's own icon unless one "
                     "is chosen."});
        }
        const std::vector<std::string> others = linesFinishDoesNotWrite(found.autorun.bytes);
        if (!others.empty()) {
            std::string list;
            for (const std::string& line : others)
                list += "\n  " + quoted(line);
            opening.autorunNotes.push_back(
                {autorunName + " hat Zeilen, die \"Fertigstellen\" nicht wieder schreibt:" + list,
                 autorunName + " has lines that \"Finish\" does not write again:" + list});
        }
    }
    return opening;
}

// The language belongs to the running editor and not to the CD, so it is saved before the
// assignment overwrites all fields and is put back afterwards.
void takeComposition(ProjectSettings& settings, const ProjectSettings& composition)
{
    const bool english = settings.IsEnglish;
    settings = composition;
    settings.IsEnglish = english;
}

std::string openingFaultsMessage(const std::string& root, const std::vector<Remark>& faults)
{
    std::string german = "Der Ordner\n" + root + "\nwurde nicht geöffnet, es hat sich nichts geändert:";
    std::string english = "The folder\n" + root + "\nwas not opened, nothing has changed:";
    for (const Remark& fault : faults) {
        german += "\n- " + fault.german;
        english += "\n- " + fault.english;
    }
    return german + "\n\n" + english;
}

std::string remarkMessage(const Remark& remark)
{
    return remark.german + "\n\n" + remark.english;
}

// All German texts come first and then all English ones, each kept apart by an empty line. It is
// meant for at least one remark; an empty list would give only the empty line.
std::string remarksMessage(const std::vector<Remark>& remarks)
{
    std::string german;
    std::string english;
    for (const Remark& remark : remarks) {
        // The separator goes before every text but the first, which is known by the string still
        // being empty.
        german += (german.empty() ? "" : "\n\n") + remark.german;
        english += (english.empty() ? "" : "\n\n") + remark.english;
    }
    return german + "\n\n" + english;
}

std::string quotedValue(std::string_view value)
{
    constexpr std::size_t longest = 40;
    // Cut before escaping, so an escape is never split. The limit counts bytes of the value and
    // not of the message: 40 control characters are shown as 160 characters, and a 41st byte is
    // replaced by the dots.
    const bool cut = value.size() > longest;
    return "\"" + escapedValue(value.substr(0, longest)) + (cut ? "...\"" : "\"");
}

std::string escapedValue(std::string_view value)
{
    std::string shown;
    for (const char c : value) {
        // Without the cast, bytes from 0x80 on would be negative where char is signed, would fall
        // below 0x20 and be escaped. As it is, umlauts pass unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr const char* hex = "0123456789ABCDEF";
            shown += "\\x";
            shown += hex[byte >> 4];
            // The two halves of the byte give one digit each: a line feed, 0x0A, is shown as \x0A.
            shown += hex[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

// Used when cdRootFor gives nothing, which happens only for a file; folders and paths where
// nothing exists get their message from cdFolderOpening.
std::string notACdFolderMessage(std::string_view path)
{
    const std::string p(path);
    return "Die Datei\n" + p +
           "\ngehört zu keinem CD-Ordner. Abgelegt werden kann ein CD-Ordner, seine Autorun.inf "
           "oder seine _QLBY\\qlby.ini.\n\nThe file\n" +
           p + "\nis no part of a CD folder. Drop a CD folder, its Autorun.inf or its _QLBY\\qlby.ini.";
}

} // namespace qlby
