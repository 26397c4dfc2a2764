/*
 * Fills a combo box with the drives present and translates between its selection and drive
 * letters. Each item's text starts with the lower-case drive letter, and both drive and setDrive
 * rely on that first character instead of keeping a separate list of letters.
 */
#include "kit/drive_box.h"

#include <string>
#include <vector>

namespace kit {

namespace {

char lower(char letter)
{
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string driveText(char letter)
{
    std::string text{lower(letter), ':'};
    // Only fixed disks are asked for their label: removable and network
    // drives can keep the caller waiting.
    const std::string root = std::string(1, letter) + ":\\";
    if (GetDriveTypeA(root.c_str()) != DRIVE_FIXED)
        return text;
    char label[MAX_PATH + 1] = {};
    // Keeps the system from showing an error box during the query; the previous mode is put back
    // straight after.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
    const BOOL known = GetVolumeInformationA(root.c_str(), label, sizeof(label), nullptr, nullptr, nullptr, nullptr, 0);
    SetErrorMode(previous);
    if (known && label[0])
        text += std::string(" [") + label + "]";
    return text;
}

} // namespace

DriveBox::DriveBox(ControlParent parent, const ControlLayout& layout, ComboStyle style) : ComboBox(parent, layout, style)
{
    readDrives();
}

void DriveBox::readDrives()
{
    std::vector<std::string> texts;
    const DWORD drives = GetLogicalDrives();
    // Bit 0 stands for A, bit 1 for B and so on: a mask of 12 (binary 1100) lists "c:" and "d:".
    for (int i = 0; i < 26; ++i)
        if (drives & (1u << i))
            texts.push_back(driveText(static_cast<char>('A' + i)));
    setItems(std::move(texts));
    char folder[MAX_PATH * 2] = {};
    const DWORD length = GetCurrentDirectoryA(sizeof(folder), folder);
    // A network folder such as "\\server\share" has no colon in second place, so it selects no
    // drive.
    if (length >= 2 && length < sizeof(folder) && folder[1] == ':')
        setDrive(folder[0]);
}

char DriveBox::drive() const
{
    const int index = selectedIndex();
    return index < 0 ? '\0' : items()[static_cast<std::size_t>(index)][0];
}

void DriveBox::setDrive(char letter)
{
    const char wanted = lower(letter);
    const std::vector<std::string>& all = items();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i][0] == wanted) {
            setSelectedIndex(static_cast<int>(i));
            return;
        }
}

} // namespace kit
