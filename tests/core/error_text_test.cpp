#include "kit/error_text.h"
#include "kit/file_error_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ErrorBoxText, AppendsAFullStopAfterACharacterAboveTheFullStop)
{
    EXPECT_EQ(kit::errorBoxText("File not found"), "File not found.");
    EXPECT_EQ(kit::errorBoxText("JPEG error #53"), "JPEG error #53.");
    EXPECT_EQ(kit::errorBoxText("'x' is not a valid integer value"), "'x' is not a valid integer value.");
    EXPECT_EQ(kit::errorBoxText("Cannot open file C:\\CD\\_QLBY\\enter.jpg"), "Cannot open file C:\\CD\\_QLBY\\enter.jpg.");
    // Umlauts are above '.' too (the codes are compared unsigned).
    EXPECT_EQ(kit::errorBoxText("ung\xFCltig \xE4"), "ung\xFCltig \xE4.");
}

TEST(ErrorBoxText, LeavesTextsEndingAtOrBelowTheFullStopAlone)
{
    for (const char* text : {"Done.", "Really?!", "Wait,", "Sum: 1-", "Text ", "(1+1)", ""})
        EXPECT_EQ(kit::errorBoxText(text), text);
    // '/' (0x2F) is just above '.', '-' (0x2D) just below.
    EXPECT_EQ(kit::errorBoxText("a/"), "a/.");
    EXPECT_EQ(kit::errorBoxText("a-"), "a-");
}

// One rule for every file the program opens, reads or writes.
TEST(FileErrorText, NamesTheCommonFailures)
{
    EXPECT_EQ(kit::fileErrorText(2), "File not found");
    EXPECT_EQ(kit::fileErrorText(3), "File not found");
    EXPECT_EQ(kit::fileErrorText(5), "File access denied");
    EXPECT_EQ(kit::fileErrorText(32), "File access denied") << "held open by another program";
    EXPECT_EQ(kit::fileErrorText(112), "Disk full");
    EXPECT_EQ(kit::fileErrorText(21), "I/O error 21");
}

} // namespace
