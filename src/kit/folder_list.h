#pragma once
// A folder list: from top to bottom the levels of the current folder's path,
// from its drive's root down to itself, each indented by its depth, then the
// current folder's sub-folders, sorted without regard to case. The current
// folder's item is selected. A double click on an item, or Enter on it, makes
// that folder the current one. The current folder is also the process's
// working folder, and every change of it runs the change handler.
#include "kit/control.h"
#include "kit/folder_path.h"
#include "kit/handler.h"

#include <string>
#include <vector>

namespace kit {

struct FolderListStyle {
    int itemHeight = 16;
};

class FolderList : public WinControl {
public:
    // Starts at the process's working folder.
    FolderList(ControlParent parent, const ControlLayout& layout, FolderListStyle style = {});
    ~FolderList() override;

    // The full path, without a trailing backslash but at a drive's root ("C:\").
    const std::string& folder() const { return folder_; }
    // Goes to the folder when it exists; else stays. Either way the items
    // are read again.
    void setFolder(const std::string& path);
    // Goes to the drive's current folder as the system keeps it (or its
    // root when that folder is gone); stays where it is when the drive
    // cannot be entered.
    void setDrive(char letter);

    Handler<void()> onChange;

    void command(WORD code) override;

protected:
    void windowCreated() override;

private:
    // Makes the folder the current and working one; false when it cannot be
    // entered. Runs the change handler when the folder changed.
    bool enter(const std::string& path);
    void readItems();
    void showItems();
    void enterItem(int index);
    static LRESULT CALLBACK listProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    FolderListStyle style_;
    std::string folder_;
    FolderItems items_;
    std::vector<std::string> unnamable_; // sub-folders the ANSI calls cannot name
    WNDPROC original_ = nullptr;
};

} // namespace kit
