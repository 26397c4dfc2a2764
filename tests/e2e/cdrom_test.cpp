// A finished CD played as Windows autorun plays it: the folder is the disc
// in a CD-ROM drive, and _QLBY\qlby.exe welcome starts with the disc's root
// as the current folder.
#include <gtest/gtest.h>

#include "cd_folder.h"
#include "desktop.h"
#include "window_checks.h"
#include "startup/program_caption.h"

#include <cstdlib>

namespace {

struct CdDrive : testing::Test {
    std::string drive;  // "Q:"
    std::string folder; // the disc's files, as a path the test can write
    void SetUp() override
    {
        const e2e::SessionCd cd = e2e::sessionCd();
        ASSERT_FALSE(cd.drive.empty()) << "tools/test sets up the CD-ROM drive (QLBY_CD_DRIVE, QLBY_CD_DIR)";
        drive = cd.drive;
        folder = cd.disc;
        ASSERT_EQ(GetDriveTypeA((drive + "\\").c_str()), static_cast<UINT>(DRIVE_CDROM));
    }
};

TEST_F(CdDrive, AutorunStartsTheWelcomeScreenWhichOpensAFileOnTheCDRoot)
{
    e2e::CdFolder cd("cd", folder);
    e2e::writeFile(folder + "Autorun.inf", "[Autorun]\r\nOpen= \"_QLBY\\qlby.exe welcome\"\r\nIcon= \"_QLBY\\qlby.exe\"\r\n");
    cd.settings("click", "3", "225", "380", cd.target("Read me.cmd"));
    cd.picture("bg_600x450.jpg", "Welcome.jpg");
    cd.picture("enter_150x40.jpg", "Enter.jpg");

    const std::string root = drive + "\\";
    e2e::QlbyProcess qlby("welcome", root, root + "_QLBY\\qlby.exe");
    const HWND window = qlby.waitForWindowCaption(programCaption);
    ASSERT_NE(window, nullptr);
    desk::pump(400);
    EXPECT_EQ(desk::findMessageBox(qlby.id()), std::nullopt) << "settings and pictures read from the disc";
    EXPECT_TRUE(desk::shows(window, 300, 400, RGB(255, 0, 0)));
    const POINT enter = desk::clientToScreen(window, 300, 400);
    desk::click(enter.x, enter.y);
    EXPECT_TRUE(cd.waitOpened()) << "..\\Read me.cmd from the disc's root";
    EXPECT_TRUE(qlby.waitForExit());
}

TEST_F(CdDrive, FromTheProgramFolderTheWayUpLeadsToTheRootToo)
{
    e2e::CdFolder cd("cd", folder);
    cd.settings("none", "3", "0", "0", cd.target("start.cmd"));
    const std::string program = drive + "\\_QLBY\\";
    e2e::QlbyProcess qlby("welcome", program, program + "qlby.exe");
    EXPECT_TRUE(cd.waitOpened());
    EXPECT_TRUE(qlby.waitForExit());
}

} // namespace
