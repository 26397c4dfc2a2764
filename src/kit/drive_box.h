#pragma once
// A drop-down list of the machine's drives, each shown as its lower-case
// letter with a colon ("c:"), and a fixed disk's volume label after it when
// it has one ("c: [system]"). The drives are read when the box is made; the
// working folder's drive is selected. The change handler runs when the
// selection changes, by the user or by setDrive.
#include "kit/combo_box.h"

namespace kit {

class DriveBox : public ComboBox {
public:
    DriveBox(ControlParent parent, const ControlLayout& layout, ComboStyle style = {});

    // The selected drive's letter in lower case; '\0' when none is.
    char drive() const;
    // Selects the drive (either case); a letter not in the list selects nothing new.
    void setDrive(char letter);

private:
    void readDrives();
};

} // namespace kit
