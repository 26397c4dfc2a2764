#pragma once
// The editor's "Disc Image": the image of the CD root folder of the current
// composition, made only from a complete CD folder, placed by a save dialog,
// refused or warned about before the first byte, written with a progress
// window, and shown in the Explorer if the user likes.
class Tform_Editor;

namespace qlby {

void makeDiscImage(Tform_Editor& editor);

} // namespace qlby
