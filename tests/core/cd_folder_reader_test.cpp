// Reading a CD folder back: a table of folder contents, each giving the
// composition it holds or the message that names every fault; the root a
// dropped path stands for; Autorun.inf's Icon= line as the profile
// functions read it; the nearest delay.
#include <gtest/gtest.h>

#include "create/cd_folder_files.h"
#include "create/cd_folder_reader.h"
#include "startup/settings_file.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace qlby;

// The closing backslash belongs to the value: the expected paths below are this text with
// "_QLBY\\..." put straight behind it.
constexpr const char* root = "C:\\My CD\\";
// Names the program itself as the icon, so no icon file has to exist; cases built on it leave the
// icon picture as notLooked and still expect no fault for it.
const std::string ownIconInf = "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n";
// Names the icon copy in _QLBY, so the icon picture counts: decoded gives an IconPath, missing or
// failed gives a fault.
const std::string iconCopyInf = "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\Autorun.ico\"\r\n";

// qlby.ini as the program's reader reads these bytes.
FoundSettings settingsOf(const std::string& bytes)
{
    // The bytes go through readSettingsText, so how it splits lines is tested along with what
    // cdFolderOpening makes of them. The last field is the error text, empty because the state is
    // read.
    return {FileState::read, readSettingsText(bytes), ""};
}
FoundFile read(const std::string& bytes)
{
    return {FileState::read, bytes, ""};
}
FoundPicture decoded(int width, int height)
{
    // The size matters for the enter picture: 600 x 450 is the welcome screen, which it may fill
    // but not exceed.
    return {FoundPicture::State::decoded, "", width, height};
}
// missing means looked for and not there, which is a fault if the composition needs the picture.
// notLooked is the default state, for pictures that the kind or Autorun.inf does not call for.
const FoundPicture missing{FoundPicture::State::missing, "", 0, 0};
const FoundPicture notLooked{};
FoundPicture failed(const char* text)
{
    // The text comes back at the end of the fault line, as in "cannot be loaded: JPEG error #53".
    return {FoundPicture::State::failed, text, 0, 0};
}

// The composition a case expects; the defaults where a field is not named.
struct Expected {
    // A case names only the fields that differ from these defaults, and must name them in the
    // order declared here, as designated initializers require.
    const char* kind = "click";
    const char* background = "";
    const char* enter = "";
    const char* icon = "";
    std::int32_t x = 0, y = 0;
    // Index and text describe the same list entry and have to be changed together: entry 2 of the
    // list is 3 seconds.
    int delayIndex = 2;
    const char* delayText = "3";
    const char* startsFD = "";
    bool showsEnter = false, showsBackground = false;
};

// A case with std::nullopt as its composition has only its faults and its note checked.
struct ReadCase {
    const char* name;
    CdFolderFound found;
    // Either the composition, or the English fault lines in order.
    std::optional<Expected> composition;
    // Compared as a whole, so an extra fault, a lost one or a changed order fails the case. An
    // empty list demands that there be none.
    std::vector<std::string> faults;
    // Left at nullptr, the case demands that there be no note at all, as when the delay is in the
    // list.
    const char* delayNote = nullptr; // the English half of the note
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReadCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << c.name;
}

// A folder that exists with a readable qlby.ini and Autorun.inf. Cases with no folder or with an
// unreadable file spell out CdFolderFound themselves.
CdFolderFound folder(const std::string& settings, const std::string& autorun = ownIconInf,
                     FoundPicture enter = notLooked, FoundPicture background = notLooked,
                     FoundPicture icon = notLooked)
{
    return {true, settingsOf(settings), read(autorun), enter, background, icon};
}

// The TEST cases further down use the same suite name. They do not clash, because the table's
// cases are registered under the prefix given on instantiation, as "Folders/CdFolderReading".
class CdFolderReading : public testing::TestWithParam<ReadCase> {};

TEST_P(CdFolderReading, GivesTheCompositionOrNamesEveryFault)
{
    const ReadCase& c = GetParam();
    // What is on the disk comes in through c.found, so the cases need no real folder at the root
    // they name.
    const CdFolderOpening opening = cdFolderOpening(root, c.found);
    std::vector<std::string> english;
    for (const Remark& fault : opening.faults)
        english.push_back(fault.english);
    EXPECT_EQ(english, c.faults);
    // Here the German half only has to exist; its wording is pinned for a few remarks in the tests
    // below.
    for (const Remark& fault : opening.faults)
        EXPECT_FALSE(fault.german.empty());
    if (c.delayNote) {
        // ASSERT rather than EXPECT, since the next line reads through the optional and must not
        // run when it is empty.
        ASSERT_TRUE(opening.delayNote);
        EXPECT_EQ(opening.delayNote->english, c.delayNote);
    } else {
        EXPECT_FALSE(opening.delayNote);
    }
    // With faults expected, the test promises nothing about what the composition holds, so it
    // stops here.
    if (!c.composition)
        return;
    const Expected& e = *c.composition;
    const ProjectSettings& s = opening.composition;
    EXPECT_EQ(s.CDRootPath, root);
    EXPECT_EQ(s.WelcomeKind, e.kind);
    EXPECT_EQ(s.BackgroundPath, e.background);
    EXPECT_EQ(s.EnterPath, e.enter);
    EXPECT_EQ(s.IconPath, e.icon);
    EXPECT_EQ(s.EnterX, e.x);
    EXPECT_EQ(s.EnterY, e.y);
    EXPECT_EQ(s.DelayIndex, e.delayIndex);
    EXPECT_EQ(s.DelayText, e.delayText);
    EXPECT_EQ(s.StartsFD, e.startsFD);
    // These two flags are separate from the paths: they say which pictures the welcome screen
    // shows, and both stay false for the kind none.
    EXPECT_EQ(opening.showsEnter, e.showsEnter);
    EXPECT_EQ(opening.showsBackground, e.showsBackground);
}

// Expected only for the kind click; for time and none the path stays empty and the enter picture
// is not asked for.
const char* const enterCopy = "C:\\My CD\\_QLBY\\Enter.jpg";
// Click needs the background only while the enter picture leaves part of the screen free. At 150 x
// 40 a missing background is a fault; at 600 x 450 the enter picture covers everything, so a
// missing or broken background is ignored and its path stays empty.
const char* const backgroundCopy = "C:\\My CD\\_QLBY\\Welcome.jpg";
const char* const iconCopy = "C:\\My CD\\_QLBY\\Autorun.ico";

// The settings text of a case is five lines: kind, delay, X, Y, target. "click, 3, 225, 380,
// ..\\open me.cmd" gives x 225, y 380 and the target "open me.cmd". The faults are expected in
// line order, then enter picture, background and icon. The lambda at the end makes the case name
// part of the test name, so names must be unique and hold only letters, digits and underscores, or
// GoogleTest refuses them.
INSTANTIATE_TEST_SUITE_P(
    Folders, CdFolderReading,
    testing::Values(
        ReadCase{"clickWithEverything",
                 folder("click\r\n3\r\n225\r\n380\r\n..\\open me.cmd\r\n", iconCopyInf, decoded(150, 40),
                        decoded(600, 450), decoded(32, 32)),
                 Expected{.kind = "click", .background = backgroundCopy, .enter = enterCopy, .icon = iconCopy,
                          .x = 225, .y = 380, .startsFD = "open me.cmd", .showsEnter = true,
                          .showsBackground = true},
                 {}},
        ReadCase{"clickFullSizeEnterNeedsNoBackground",
                 folder("click\r\n3\r\n0\r\n0\r\n..\\\r\n", ownIconInf, decoded(600, 450), missing),
                 Expected{.kind = "click", .enter = enterCopy, .showsEnter = true},
                 {}},
        ReadCase{"clickFullSizeEnterLeavesAnOldBackgroundAlone",
                 folder("click\r\n3\r\n0\r\n0\r\n..\\\r\n", ownIconInf, decoded(600, 450), failed("JPEG error #53")),
                 Expected{.kind = "click", .enter = enterCopy, .showsEnter = true},
                 {}},
        ReadCase{"timeWithTheListsLongestDelay",
                 folder("time\r\n20\r\n-5\r\n460\r\n..\\Docs\\Read me.txt\r\n", ownIconInf, notLooked,
                        decoded(800, 600)),
                 Expected{.kind = "time", .background = backgroundCopy, .x = -5, .y = 460, .delayIndex = 7,
                          .delayText = "20", .startsFD = "Docs\\Read me.txt", .showsBackground = true},
                 {}},
        ReadCase{"noneWithIconAndNothingToOpen",
                 folder("none\r\n1\r\n0\r\n0\r\n..\\-\r\n", iconCopyInf, notLooked, notLooked, decoded(48, 48)),
                 Expected{.kind = "none", .icon = iconCopy, .delayIndex = 0, .delayText = "1", .startsFD = "-"},
                 {}},
        ReadCase{"lineFeedsAloneAndNoAutorunInf",
                 {true, settingsOf("none\n10\n7\n8\n..\\x\n"), {}, notLooked, notLooked, notLooked},
                 Expected{.kind = "none", .x = 7, .y = 8, .delayIndex = 5, .delayText = "10", .startsFD = "x"},
                 {}},
        ReadCase{"aDelayBetweenTwoEntriesTakesTheShorter",
                 folder("none\r\n4\r\n0\r\n0\r\n..\\\r\n"),
                 Expected{.kind = "none", .delayIndex = 2, .delayText = "3"},
                 {},
                 "A delay of 4 seconds is not in the list.\nThe shorter of the two nearest entries was taken: 3 "
                 "seconds."},
        ReadCase{"aDelayNearerToOneEntryTakesIt",
                 folder("none\r\n9\r\n0\r\n0\r\n..\\\r\n"),
                 Expected{.kind = "none", .delayIndex = 5, .delayText = "10"},
                 {},
                 "A delay of 9 seconds is not in the list.\nThe nearest entry was taken: 10 seconds."},
        ReadCase{"aDelayBelowTheListTakesOneSecond",
                 folder("none\r\n0\r\n0\r\n0\r\n..\\\r\n"),
                 Expected{.kind = "none", .delayIndex = 0, .delayText = "1"},
                 {},
                 "A delay of 0 seconds is not in the list.\nThe nearest entry was taken: 1 second."},
        ReadCase{"aDelayAboveTheListTakesTwenty",
                 folder("time\r\n2147483647\r\n0\r\n0\r\n..\\\r\n", ownIconInf, notLooked, decoded(600, 450)),
                 Expected{.kind = "time", .background = backgroundCopy, .delayIndex = 7, .delayText = "20",
                          .showsBackground = true},
                 {},
                 "A delay of 2147483647 seconds is not in the list.\nThe nearest entry was taken: 20 seconds."},
        ReadCase{"theLowestDelayTakesOneSecond",
                 folder("none\r\n-2147483648\r\n0\r\n0\r\n..\\\r\n"),
                 Expected{.kind = "none", .delayIndex = 0, .delayText = "1"},
                 {},
                 "A delay of -2147483648 seconds is not in the list.\nThe nearest entry was taken: 1 second."},
        ReadCase{"noFolder", {false, {}, {}, notLooked, notLooked, notLooked},
                 std::nullopt, {"there is no such folder, or it cannot be read"}},
        ReadCase{"noSettingsFile", {true, {}, read(ownIconInf), notLooked, notLooked, notLooked}, std::nullopt,
                 {"_QLBY\\qlby.ini is missing: the folder holds no CD made by CD-Quillbay"}},
        ReadCase{"anUnreadableSettingsFile",
                 {true, {FileState::unreadable, {}, "File access denied"}, {}, notLooked, notLooked, notLooked},
                 std::nullopt, {"_QLBY\\qlby.ini cannot be read: File access denied"}},
        ReadCase{"everyLineWrongAtOnce",
                 folder("Click\r\n3s\r\n\r\n 1x\r\nopen me.cmd\r\n"), std::nullopt,
                 {"_QLBY\\qlby.ini, line 1: the kind \"Click\" is unknown (known are click, time and none)",
                  "_QLBY\\qlby.ini, line 2: the delay \"3s\" is not a whole number",
                  "_QLBY\\qlby.ini, line 3: the X position \"\" is not a whole number",
                  "_QLBY\\qlby.ini, line 4: the Y position \" 1x\" is not a whole number",
                  "_QLBY\\qlby.ini, line 5: the target \"open me.cmd\" does not start with ..\\"}},
        ReadCase{"aShortFileAndAKindWithABlank", folder("none \r\n3\r\n"), std::nullopt,
                 {"_QLBY\\qlby.ini, line 1: the kind \"none \" is unknown (known are click, time and none)",
                  "_QLBY\\qlby.ini, line 3: the X position \"\" is not a whole number",
                  "_QLBY\\qlby.ini, line 4: the Y position \"\" is not a whole number",
                  "_QLBY\\qlby.ini, line 5: the target \"\" does not start with ..\\"}},
        ReadCase{"aPlaceBeyond32Bits", folder("click\r\n3\r\n2147483648\r\n0\r\n..\\\r\n", ownIconInf,
                                              decoded(150, 40), decoded(600, 450)),
                 std::nullopt, {"_QLBY\\qlby.ini, line 3: the X position \"2147483648\" is not a whole number"}},
        ReadCase{"aLongValueIsCutInTheMessage",
                 folder("click\r\n3\r\n0\r\n0\r\n" + std::string(100, 'x') + "\r\n", ownIconInf, decoded(150, 40),
                        decoded(600, 450)),
                 std::nullopt,
                 {"_QLBY\\qlby.ini, line 5: the target \"" + std::string(40, 'x') +
                  "...\" does not start with ..\\"}},
        ReadCase{"clickPicturesMissing",
                 folder("click\r\n3\r\n0\r\n0\r\n..\\\r\n", iconCopyInf, missing, missing, missing), std::nullopt,
                 {"_QLBY\\Enter.jpg (the enter picture) is missing",
                  "_QLBY\\Welcome.jpg (the background picture) is missing",
                  "_QLBY\\Autorun.ico (the icon) is missing"}},
        ReadCase{"picturesThatDoNotDecode",
                 folder("click\r\n3\r\n0\r\n0\r\n..\\\r\n", iconCopyInf, failed("JPEG error #53"),
                        failed("JPEG error #42"), failed("Invalid icon image")),
                 std::nullopt,
                 {"_QLBY\\Enter.jpg (the enter picture) cannot be loaded: JPEG error #53",
                  "_QLBY\\Welcome.jpg (the background picture) cannot be loaded: JPEG error #42",
                  "_QLBY\\Autorun.ico (the icon) cannot be loaded: Invalid icon image"}},
        ReadCase{"anEnterPictureTooWide",
                 folder("click\r\n3\r\n0\r\n0\r\n..\\\r\n", ownIconInf, decoded(601, 40), decoded(600, 450)),
                 std::nullopt,
                 {"_QLBY\\Enter.jpg (the enter picture) is 601 x 40 pixels, larger than the welcome screen (600 x 450)"}},
        ReadCase{"anEnterPictureTooHigh",
                 folder("click\r\n3\r\n0\r\n0\r\n..\\\r\n", ownIconInf, decoded(600, 451), decoded(600, 450)),
                 std::nullopt,
                 {"_QLBY\\Enter.jpg (the enter picture) is 600 x 451 pixels, larger than the welcome screen (600 x 450)"}},
        ReadCase{"timeNeedsItsBackground",
                 folder("time\r\n3\r\n0\r\n0\r\n..\\\r\n", ownIconInf, notLooked, missing), std::nullopt,
                 {"_QLBY\\Welcome.jpg (the background picture) is missing"}},
        ReadCase{"anAutorunInfThatCannotBeRead",
                 {true, settingsOf("none\r\n3\r\n0\r\n0\r\n..\\\r\n"),
                  {FileState::unreadable, "", "File access denied"}, notLooked, notLooked, notLooked},
                 std::nullopt, {"Autorun.inf cannot be read: File access denied"}},
        ReadCase{"theFaultsOfTheLinesAndOfThePicturesTogether",
                 folder("time\r\nlong\r\n0\r\n0\r\n..\\\r\n", ownIconInf, notLooked, failed("JPEG error #53")),
                 std::nullopt,
                 {"_QLBY\\qlby.ini, line 2: the delay \"long\" is not a whole number",
                  "_QLBY\\Welcome.jpg (the background picture) cannot be loaded: JPEG error #53"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(CdFolderReading, WhatFinishWritesReadsBackAsTheSameComposition)
{
    // The writer's own texts for a composition, read back.
    ProjectSettings written;
    // Fills the fields that are not set below, so the writer's functions start from a complete
    // composition.
    setProjectDefaults(written);
    written.WelcomeKind = "click";
    written.EnterX = -12;
    written.EnterY = 410;
    written.StartsFD = "Docs\\Read me.txt";
    CdFolderFound found;
    // Needed even with both files filled in: a false here is reported as a folder that does not
    // exist.
    found.folder = true;
    // The writer takes the delay as text, not as a list index. The reader has to find the index
    // again: "15" comes back as entry 6.
    found.settings = settingsOf(settingsFileText(
        settingsLinesFor(written.WelcomeKind, "15", written.EnterX, written.EnterY, written.StartsFD)));
    // The icon flag decides whether the Icon= line names the icon copy or the program, and with it
    // whether the reader gives an IconPath.
    found.autorun = read(autorunText({.icon = true, .background = true, .enter = true}));
    found.enter = decoded(150, 40);
    found.background = decoded(600, 450);
    found.icon = decoded(32, 32);
    // The root differs from the constant at the top, so a path that did not follow the argument
    // would show in the checks below.
    const CdFolderOpening opening = cdFolderOpening("D:\\CD\\", found);
    EXPECT_TRUE(opening.faults.empty());
    const ProjectSettings& s = opening.composition;
    EXPECT_EQ(s.WelcomeKind, "click");
    EXPECT_EQ(s.EnterX, -12);
    EXPECT_EQ(s.EnterY, 410);
    EXPECT_EQ(s.DelayIndex, 6);
    EXPECT_EQ(s.DelayText, "15");
    EXPECT_EQ(s.StartsFD, "Docs\\Read me.txt");
    EXPECT_EQ(s.IconPath, "D:\\CD\\_QLBY\\Autorun.ico");
    EXPECT_EQ(s.CDRootPath, "D:\\CD\\");
    // 15 seconds is an entry of the list, so nothing was rounded and there is nothing to say.
    EXPECT_FALSE(opening.delayNote);
    // The icon picture is still there and decoded, yet the path comes back empty: the Icon= line
    // decides, not the file lying in the folder.
    found.autorun = read(autorunText({.icon = false, .background = true, .enter = true}));
    EXPECT_EQ(cdFolderOpening("D:\\CD\\", found).composition.IconPath, "");
}

TEST(CdFolderReading, ARootOffADriveLetterIsAFaultBesideTheOthers)
{
    // The target "open" lacks its "..\\", which is the second fault. The bad root must not keep
    // the lines of qlby.ini from being checked.
    CdFolderFound found = folder("none\r\n3\r\n0\r\n0\r\nopen\r\n");
    const CdFolderOpening opening = cdFolderOpening("\\\\server\\share\\CD\\", found);
    // Stops the test before faults[0] is read from a list that may be empty. The root's fault
    // comes first, ahead of those of the files.
    ASSERT_EQ(opening.faults.size(), 2u);
    EXPECT_EQ(opening.faults[0].english, "it is not on a drive with a letter (such as C:\\)");
}

TEST(CdFolderReading, TheMessageGermanFirstAnEmptyLineThenEnglish)
{
    // A Remark is the German text, then the English one. The message below takes all German halves
    // first and all English halves after them, not the two halves of each remark side by side.
    const std::vector<Remark> faults{{"a fehlt", "a is missing"}, {"b kaputt", "b broken"}};
    EXPECT_EQ(openingFaultsMessage("C:\\CD\\", faults),
              "Der Ordner\nC:\\CD\\\nwurde nicht geöffnet, es hat sich nichts geändert:\n- a fehlt\n- b kaputt\n\n"
              "The folder\nC:\\CD\\\nwas not opened, nothing has changed:\n- a is missing\n- b broken");
    // 6 lies one second from both 5 and 7, so this is the wording for a tie; a delay with one
    // nearest entry gets a different sentence.
    const CdFolderOpening opening = cdFolderOpening(root, folder("none\r\n6\r\n0\r\n0\r\n..\\\r\n"));
    ASSERT_TRUE(opening.delayNote);
    EXPECT_EQ(remarkMessage(*opening.delayNote),
              "Die Verzögerung von 6 Sekunden steht nicht in der Liste.\n"
              "Genommen wurde der kürzere der beiden nächsten Einträge: 5 Sekunden.\n\n"
              "A delay of 6 seconds is not in the list.\n"
              "The shorter of the two nearest entries was taken: 5 seconds.");
    // The table above compares English faults only, so one picture fault is checked here for its
    // German wording.
    const CdFolderOpening broken = cdFolderOpening(root, folder("time\r\n3\r\n0\r\n0\r\n..\\\r\n", ownIconInf,
                                                                notLooked, missing));
    ASSERT_EQ(broken.faults.size(), 1u);
    EXPECT_EQ(broken.faults[0].german, "_QLBY\\Welcome.jpg (das Hintergrundbild) fehlt");
}

TEST(CdFolderReading, TheNearestDelay)
{
    // The indexes stand for the entries 1, 2, 3, 5, 7, 10, 15 and 20 seconds, counted from 0.
    struct Near {
        std::int32_t seconds;
        int index;
    };
    // 12 is 2 from 10 and 3 from 15, so it takes entry 5; 13 is 3 from 10 and 2 from 15, so entry
    // 6. The ties 4 and 6 go to the shorter entry. The two ends of the range matter because the
    // distance from -2147483648 to 1 is 2147483649, which does not fit in 32 bits. The lowest
    // value is written as a subtraction since 2147483648 is no int literal.
    for (const Near n : {Near{-2147483647 - 1, 0}, Near{1, 0}, Near{2, 1}, Near{3, 2}, Near{4, 2}, Near{5, 3},
                         Near{6, 3}, Near{7, 4}, Near{8, 4}, Near{9, 5}, Near{12, 5}, Near{13, 6}, Near{17, 6},
                         Near{18, 7}, Near{2147483647, 7}})
        EXPECT_EQ(nearestDelayIndex(n.seconds), n.index) << n.seconds;
}

TEST(CdFolderReading, TheLanguageStaysAsItIsWhenACompositionIsTaken)
{
    ProjectSettings editor;
    setProjectDefaults(editor);
    // Set on the editor's side alone; the opened composition keeps whatever language
    // setProjectDefaults gives it.
    editor.IsEnglish = false;
    ProjectSettings opened;
    setProjectDefaults(opened);
    opened.WelcomeKind = "none";
    opened.CDRootPath = "D:\\CD\\";
    // Copies from the second argument into the first. A plain assignment of the whole struct would
    // carry the language over as well.
    takeComposition(editor, opened);
    EXPECT_FALSE(editor.IsEnglish);
    EXPECT_EQ(editor.WelcomeKind, "none");
    EXPECT_EQ(editor.CDRootPath, "D:\\CD\\");
}

struct RootCase {
    const char* path;
    // Handed in by the caller, so the same path can be tried as a folder, as a file and as
    // nothing, and need not exist.
    PathKind kind;
    // std::nullopt means that the path stands for no CD. It hides the constant root only inside
    // this struct.
    std::optional<std::string> root;
};

TEST(CdFolderRoot, AFolderItsAutorunInfOrItsSettingsFile)
{
    // Each root that comes back ends in one backslash, whether the path had one or not, since file
    // names are put straight behind it.
    for (const RootCase& c : {
             RootCase{"C:\\My CD", PathKind::folder, "C:\\My CD\\"},
             RootCase{"C:\\My CD\\", PathKind::folder, "C:\\My CD\\"},
             RootCase{"D:\\", PathKind::folder, "D:\\"},
             RootCase{"C:\\Gone", PathKind::nothing, "C:\\Gone\\"},
             RootCase{"C:\\My CD\\Autorun.inf", PathKind::file, "C:\\My CD\\"},
             RootCase{"C:\\My CD\\AUTORUN.INF", PathKind::file, "C:\\My CD\\"},
             RootCase{"C:\\My CD\\_QLBY\\qlby.ini", PathKind::file, "C:\\My CD\\"},
             RootCase{"C:\\My CD\\_qlby\\QLBY.INI", PathKind::file, "C:\\My CD\\"},
             RootCase{"D:\\_QLBY\\qlby.ini", PathKind::file, "D:\\"},
             RootCase{"C:\\My CD\\Other\\qlby.ini", PathKind::file, std::nullopt},
             RootCase{"C:\\qlby.ini", PathKind::file, std::nullopt},
             RootCase{"C:\\My CD\\_QLBY\\Enter.jpg", PathKind::file, std::nullopt},
             RootCase{"C:\\My CD\\Autorun.inf.txt", PathKind::file, std::nullopt},
             // A folder named like the files is still the folder.
             RootCase{"C:\\Autorun.inf", PathKind::folder, "C:\\Autorun.inf\\"},
             // A CD's program folder stands for its CD.
             RootCase{"C:\\My CD\\_QLBY", PathKind::folder, "C:\\My CD\\"},
             RootCase{"C:\\My CD\\_qlby\\", PathKind::folder, "C:\\My CD\\"},
             RootCase{"D:\\_QLBY", PathKind::folder, "D:\\"},
             RootCase{"C:\\My CD\\_QLBY2", PathKind::folder, "C:\\My CD\\_QLBY2\\"},
             RootCase{"C:\\My CD\\X_QLBY", PathKind::folder, "C:\\My CD\\X_QLBY\\"},
             RootCase{"C:\\My CD\\_QLBY", PathKind::nothing, "C:\\My CD\\_QLBY\\"},
             RootCase{"_QLBY", PathKind::folder, "_QLBY\\"}, // no folder above it to stand for
         })
        EXPECT_EQ(cdRootFor(c.path, c.kind), c.root) << c.path;
}

struct IniCase {
    const char* text;
    // An empty string and std::nullopt differ: "" is a key without a value, std::nullopt means
    // that the section has no such key.
    std::optional<std::string> icon;
};

TEST(AutorunInf, TheIconAsTheProfileFunctionsReadIt)
{
    for (const IniCase& c : {
             IniCase{"[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\Autorun.ico\"\r\n",
                     "_QLBY\\Autorun.ico"},
             IniCase{"[autorun]\nicon=_QLBY\\Autorun.ico\n", "_QLBY\\Autorun.ico"},
             IniCase{"  [AutoRun]  \r\n  ICON  =  '_QLBY\\x.ico'  \r\n", "_QLBY\\x.ico"},
             IniCase{"\xEF\xBB\xBF[Autorun]\r\nIcon=a.ico\r\n", "a.ico"},
             IniCase{"[Autorun]\rIcon=a.ico\r", "a.ico"},
             IniCase{"[Autorun]\r\nIcon= \"a.ico\r\n", "\"a.ico"},
             IniCase{"[Autorun]\r\nIcon=\"a.ico'\r\n", "\"a.ico'"},
             IniCase{"[Autorun]\r\nIcon=\"\"\r\n", ""},
             IniCase{"[Autorun]\r\nIcon\r\n", ""},
             IniCase{"[Autorun]\r\nIcon=first.ico\r\nIcon=second.ico\r\n", "first.ico"},
             IniCase{"[Other]\r\nIcon=other.ico\r\n[Autorun]\r\nIcon=a.ico\r\n", "a.ico"},
             IniCase{"[Autorun]\r\nOpen=x\r\n[Other]\r\nIcon=other.ico\r\n", std::nullopt},
             // Only the first section of the name counts.
             IniCase{"[Autorun]\r\nOpen=x\r\n[Autorun]\r\nIcon=a.ico\r\n", std::nullopt},
             IniCase{"Icon=a.ico\r\n[Autorun]\r\n", std::nullopt},
             IniCase{"[Autorun]\r\nIcons=a.ico\r\n;Icon=b.ico\r\n", std::nullopt},
             IniCase{"", std::nullopt},
         })
        EXPECT_EQ(iniValue(c.text, "Autorun", "Icon"), c.icon) << c.text;
    // The path is compared without regard to case, as Windows treats file names.
    EXPECT_TRUE(autorunNamesIconCopy("[Autorun]\r\nIcon= \"_qlby\\AUTORUN.ICO\"\r\n"));
    EXPECT_FALSE(autorunNamesIconCopy("[Autorun]\r\nIcon= \"_QLBY\\qlby.exe\"\r\n"));
    EXPECT_TRUE(autorunNamesIconCopy("[Autorun]\r\nIcon= \"_QLBY\\Autorun.ico,0\"\r\n")) << "the index as icon tools write it";
    EXPECT_TRUE(autorunNamesIconCopy("[Autorun]\r\nIcon=_QLBY\\Autorun.ico,0\r\n"));
    // Index 0 is the file's first icon and means the same as no index. Any other index asks for a
    // different icon, so this line no longer names the plain copy.
    EXPECT_FALSE(autorunNamesIconCopy("[Autorun]\r\nIcon=_QLBY\\Autorun.ico,1\r\n"));
    EXPECT_FALSE(autorunNamesIconCopy(""));
}

TEST(CdFolderReading, WhichPicturesTheLoaderLooksAt)
{
    struct Look {
        const char* settings;
        // A reference to one of the two constants at the top, which live for the whole run.
        const std::string& autorun;
        bool enter, background, icon;
    };
    // The first line of qlby.ini is enough to choose the pictures, so the other four are left out.
    // An unknown kind such as "Click" asks for no picture.
    for (const Look& l : {Look{"click\r\n", ownIconInf, true, true, false},
                          Look{"time\r\n", iconCopyInf, false, true, true},
                          Look{"none\r\n", iconCopyInf, false, false, true},
                          Look{"Click\r\n", ownIconInf, false, false, false}}) {
        const PicturesToLoad p = picturesToLoad(settingsOf(l.settings), read(l.autorun));
        EXPECT_EQ(p.enter, l.enter) << l.settings;
        EXPECT_EQ(p.background, l.background) << l.settings;
        EXPECT_EQ(p.icon, l.icon) << l.settings;
    }
    // Autorun.inf does name the icon copy here, but without a qlby.ini that was read, not even the
    // icon is asked for.
    const PicturesToLoad none = picturesToLoad({}, read(iconCopyInf));
    EXPECT_FALSE(none.enter || none.background || none.icon) << "no qlby.ini: not a CD of the program";
}

struct IconCase {
    const char* line;
    AutorunIcon::Kind kind;
    // Checked for all three kinds, also where the program cannot keep the icon. A numeric index is
    // cut off: "setup.exe,0" gives "setup.exe".
    const char* file;
};

// Every icon Windows would show for the CD: the program's own, an icon file
// anywhere on the CD (with the index 0 icon tools write), or one the program
// cannot keep.
TEST(AutorunInf, TheIconWindowsShows)
{
    using K = AutorunIcon::Kind;
    for (const IconCase& c : {
             IconCase{"Icon= \"_QLBY\\qlby.exe\"", K::programs, "_QLBY\\qlby.exe"},
             IconCase{"Icon=_qlby\\QLBY.EXE,0", K::programs, "_qlby\\QLBY.EXE"},
             IconCase{"Icon=", K::programs, ""},
             IconCase{"Open=x", K::programs, ""},
             IconCase{"Icon= \"_QLBY\\Autorun.ico\"", K::file, "_QLBY\\Autorun.ico"},
             IconCase{"Icon=_QLBY\\Autorun.ico,0", K::file, "_QLBY\\Autorun.ico"},
             IconCase{"Icon=\"_QLBY\\Autorun.ico\",0", K::file, "_QLBY\\Autorun.ico"},
             IconCase{"Icon= \"icons\\cd.ico\"", K::file, "icons\\cd.ico"},
             IconCase{"Icon=\\icons\\cd.ICO , 0", K::file, "icons\\cd.ICO"},
             IconCase{"Icon=my,cd.ico", K::file, "my,cd.ico"},
             IconCase{"Icon=cd.ico,", K::file, "cd.ico"},
             IconCase{"Icon=cd.ico, -", K::file, "cd.ico"},
             IconCase{"Icon=cd.ico,2x", K::other, "cd.ico,2x"},
             IconCase{"Icon=icons\\cd.ico,1", K::other, "icons\\cd.ico"},
             IconCase{"Icon=icons\\cd.ico,-101", K::other, "icons\\cd.ico"},
             IconCase{"Icon=_QLBY\\qlby.exe,1", K::other, "_QLBY\\qlby.exe"},
             IconCase{"Icon=setup.exe,0", K::other, "setup.exe"},
             IconCase{"Icon=shell32.dll,8", K::other, "shell32.dll"},
             IconCase{"Icon=C:\\icons\\cd.ico", K::other, "C:\\icons\\cd.ico"},
             IconCase{"Icon=\\\\server\\cd.ico", K::other, "\\\\server\\cd.ico"},
         }) {
        const AutorunIcon icon = autorunIcon(std::string("[Autorun]\r\n") + c.line + "\r\n");
        EXPECT_EQ(icon.kind, c.kind) << c.line;
        EXPECT_EQ(icon.file, c.file) << c.line;
    }
}

// Notepad's "Unicode": UTF-16 with its byte order mark, either way round.
TEST(AutorunInf, Utf16WithItsByteOrderMark)
{
    // Puts the bytes together by hand, so the result does not depend on the byte order of the
    // machine that runs the test.
    const auto utf16 = [](const std::u16string& text, bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t c : text) {
            const char low = static_cast<char>(c & 0xFF);
            const char high = static_cast<char>(c >> 8);
            // The braces make a string of exactly these two characters. The high byte is zero for
            // plain letters and must not be lost.
            bytes += little ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    const std::u16string text = u"[Autorun]\r\nIcon=\u00E9t\u00E9.ico,0\r\n";
    EXPECT_EQ(utf16Content(utf16(text, true)), text);
    EXPECT_EQ(utf16Content(utf16(text, false)), text);
    EXPECT_EQ(utf16Content(utf16(text, true) + "\x41"), text) << "an odd last byte is no character";
    // A mark with nothing behind it is an empty UTF-16 text, not std::nullopt. One byte alone, as
    // in the last check, is not a mark yet.
    EXPECT_EQ(utf16Content("\xFF\xFE"), std::u16string());
    // Without a UTF-16 mark the answer is std::nullopt, which tells the caller to take the bytes
    // as they are. The UTF-8 mark in the next check counts as none.
    EXPECT_FALSE(utf16Content(ownIconInf));
    EXPECT_FALSE(utf16Content("\xEF\xBB\xBF[Autorun]"));
    EXPECT_FALSE(utf16Content("\xFF"));
}

TEST(AutorunInf, TheLinesFinishDoesNotWriteAgain)
{
    struct LinesCase {
        std::string text;
        std::vector<std::string> lines;
    };
    for (const LinesCase& c : {
             LinesCase{ownIconInf, {}},
             LinesCase{iconCopyInf, {}},
             LinesCase{"\xEF\xBB\xBF[autorun]\n\n open = _qlby\\QLBY.exe welcome \nicon=icons\\cd.ico,0\n", {}},
             LinesCase{ownIconInf + "Label=Holidays 2024\r\n", {"Label=Holidays 2024"}},
             LinesCase{"; made by hand\r\n" + ownIconInf + "Icon=second.ico\r\n[Content]\r\nMusicFiles=1\r\n",
                       {"; made by hand", "Icon=second.ico", "[Content]", "MusicFiles=1"}},
             LinesCase{"[Autorun]\r\nOpen=setup.exe\r\nIcon=a.ico\r\n", {"Open=setup.exe"}},
             LinesCase{"[Autorun]\r\nIcon=a.ico\r\n[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\n",
                       {"[Autorun]", "Open= \"_QLBY\\qlby.exe welcome\""}},
         })
        EXPECT_EQ(linesFinishDoesNotWrite(c.text), c.lines) << c.text;
}

// An icon of the CD is kept wherever it lies; one the program cannot keep,
// and lines Finish does not write, are said after the opening.
TEST(CdFolderReading, TheCdsIconAndTheLinesFinishDropsAreNamed)
{
    // The kind none needs no picture of the screen, and the five lines are in order, so whatever
    // fault or note appears comes from Autorun.inf or the icon.
    const std::string settings = "none\r\n3\r\n0\r\n0\r\n..\\\r\n";
    const auto open = [&](const std::string& autorun, FoundPicture icon) {
        return cdFolderOpening(root, folder(settings, autorun, notLooked, notLooked, icon));
    };
    const CdFolderOpening elsewhere =
        open("[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"icons\\cd.ico\"\r\n", decoded(32, 32));
    EXPECT_TRUE(elsewhere.faults.empty());
    EXPECT_EQ(elsewhere.composition.IconPath, "C:\\My CD\\icons\\cd.ico") << "Finish copies it to _QLBY";
    EXPECT_TRUE(elsewhere.autorunNotes.empty());
    // Ties the opened composition to what is done with it: source and target have to stand side by
    // side in the arguments, each in its own quotes, because the paths hold blanks.
    const std::string arguments = batchArguments(elsewhere.composition, "C:\\qlby.exe");
    EXPECT_NE(arguments.find("\"C:\\My CD\\icons\\cd.ico\" \"C:\\My CD\\_QLBY\\Autorun.ico\""), std::string::npos)
        << "Finish copies it to the CD's icon copy: " << arguments;
    const CdFolderOpening gone = open("[Autorun]\r\nIcon=icons\\cd.ico,0\r\n", missing);
    ASSERT_EQ(gone.faults.size(), 1u);
    // The fault names the file without its ",0", as a path to look for on the CD.
    EXPECT_EQ(gone.faults[0].english, "icons\\cd.ico (the icon) is missing");
    // Tells the loader which file to open. It has to match the name in the fault above, or the
    // message would speak of another file.
    EXPECT_EQ(picturesToLoad(settingsOf(settings), read("[Autorun]\r\nIcon=icons\\cd.ico,0\r\n")).iconFile,
              "icons\\cd.ico");
    // Found by the CD folder fuzz target: an icon name with a zero byte in it
    // ended the message there.
    const CdFolderOpening zero = open(std::string("[Autorun]\r\nIcon= \"_QLBY\\A\0torun.ico\"\r\n", 38), missing);
    ASSERT_EQ(zero.faults.size(), 1u);
    EXPECT_EQ(zero.faults[0].english, "_QLBY\\A\\x00torun.ico (the icon) is missing");
    EXPECT_EQ(zero.faults[0].german, "_QLBY\\A\\x00torun.ico (das Autorun-Icon) fehlt");

    // The second Icon= lies in a second [Autorun] and does not count, so the CD has the program's
    // icon. That leaves one note, on the lines, and none on the icon.
    const CdFolderOpening other = open(ownIconInf + "Label=Holidays\r\n[Autorun]\r\nIcon=setup.exe,0\r\n", notLooked);
    EXPECT_TRUE(other.faults.empty()) << "still taken";
    ASSERT_EQ(other.autorunNotes.size(), 1u);
    EXPECT_EQ(other.autorunNotes[0].english, "Autorun.inf has lines that \"Finish\" does not write again:\n"
                                             "  \"Label=Holidays\"\n  \"[Autorun]\"\n  \"Icon=setup.exe,0\"");
    // Now setup.exe stands in the section that counts. There is again just one note: the Icon=
    // line is explained there and not listed a second time as a dropped line.
    const CdFolderOpening exe = open("[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon=setup.exe,0\r\n", notLooked);
    ASSERT_EQ(exe.autorunNotes.size(), 1u);
    EXPECT_EQ(exe.autorunNotes[0].english,
              "Autorun.inf gives the CD the icon \"setup.exe,0\", which CD-Quillbay cannot take over: \"Finish\" "
              "gives it the program's own icon unless one is chosen.");
    EXPECT_EQ(exe.composition.IconPath, "");
    EXPECT_FALSE(exe.autorunNotes[0].german.empty());
    // Like the faults, several remarks are grouped by language, all German halves first, with an
    // empty line between any two parts.
    const std::string both = remarksMessage({Remark{"de", "en"}, exe.autorunNotes[0]});
    EXPECT_EQ(both, "de\n\n" + exe.autorunNotes[0].german + "\n\nen\n\n" + exe.autorunNotes[0].english);
}

// A value is shown whole up to 40 characters, cut after them, and what is
// no text is shown escaped, so no zero byte ends a message early.
TEST(CdFolderReading, AValueInAMessage)
{
    EXPECT_EQ(quotedValue(std::string(40, 'x')), "\"" + std::string(40, 'x') + "\"") << "exactly 40: whole";
    EXPECT_EQ(quotedValue(std::string(41, 'x')), "\"" + std::string(40, 'x') + "...\"");
    // The length 7 keeps the zero byte in the string. Bytes below 0x20 and 0x7F are escaped, while
    // \xE9 passes unchanged, as it may be a letter.
    EXPECT_EQ(quotedValue(std::string("c\0l\x01\x1F\x7F\xE9", 7)), "\"c\\x00l\\x01\\x1F\\x7F\xE9\"");
    // The 40 zero bytes become 160 characters and are still shown in full; the 41st character, the
    // x, is what gets cut.
    EXPECT_EQ(quotedValue(std::string(40, '\0') + "x"), "\"" + [] {
        std::string s;
        for (int i = 0; i < 40; ++i)
            s += "\\x00";
        return s;
    }() + "...\"") << "cut by the characters of the value, not of the escapes";
}

// A qlby.ini of binary data or saved as UTF-16: the message shows every
// value escaped, has both languages and names every fault.
TEST(CdFolderReading, ABinaryOrUtf16SettingsFileGetsAWholeMessage)
{
    // The literal is split so that no escape swallows the next character: "\xFE" followed by c
    // would be read as one longer hex number, and "\0" followed by 3 as the octal \03. The 44
    // bytes are the mark, 14 for click, three lines of 6 and 10 for the target, with their line
    // ends.
    const std::string utf16 = std::string("\xFF\xFE" "c\0l\0i\0c\0k\0\r\0\n\0" "3\0\r\0\n\0" "0\0\r\0\n\0" "0\0\r\0\n\0"
                                          ".\0.\0\\\0\r\0\n\0", 44);
    // The literal writes out 10 bytes; the 11th is its own closing zero, which belongs to the data
    // here.
    const std::string binary = std::string("\0\x01\x02\xFF\x10\r\n\x7F\0\x05", 11);
    for (const std::string& bytes : {utf16, binary}) {
        const CdFolderOpening opening = cdFolderOpening(root, folder(bytes));
        // No value of either text is valid, as zero bytes or plain rubbish stand in the lines. The
        // unknown kind also means that no picture is asked for, so these faults come from the
        // lines of qlby.ini.
        ASSERT_GE(opening.faults.size(), 4u);
        const std::string message = openingFaultsMessage(root, opening.faults);
        EXPECT_EQ(message.find('\0'), std::string::npos) << "no zero byte ends it";
        for (const Remark& fault : opening.faults) {
            // Finding each fault whole in the message shows that nothing was cut off or lost on
            // the way.
            EXPECT_NE(message.find(fault.german), std::string::npos);
            EXPECT_NE(message.find(fault.english), std::string::npos);
        }
        EXPECT_NE(message.find("\n\nThe folder\n"), std::string::npos) << "the English half too";
        // The cast is needed where char is signed: \xFF would be -1 there and fail the comparison,
        // although bytes from 0x80 up are allowed.
        for (const char c : message)
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 || c == '\n') << int(c);
    }
    const CdFolderOpening opening = cdFolderOpening(root, folder(utf16));
    // The two bytes of the mark lie above 0x7F and appear as they are. The two zeros at the end
    // are the second half of the k and that of the carriage return, which itself is not shown.
    EXPECT_EQ(opening.faults[0].english,
              "_QLBY\\qlby.ini, line 1: the kind \"\xFF\xFE" "c\\x00l\\x00i\\x00c\\x00k\\x00\\x00\" is unknown "
              "(known are click, time and none)");
}

} // namespace
