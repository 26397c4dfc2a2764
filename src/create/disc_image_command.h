#pragma once
// The editor's "Disc Image": the image of the CD root folder of the current
// composition, made only from a complete CD folder, placed by a save dialog,
// refused or warned about before the first byte, written with a progress
// window, and shown in the Explorer if the user likes.
#include <string>

class Tform_Editor;
class Tform_DiscImage;

namespace kit {
class Application;
}

namespace qlby {

class DiscImageJob;

void makeDiscImage(Tform_Editor& editor);

// Writes the image while the progress window shows how far it is; the
// program's windows are handled between the writer's pieces and Cancel stops
// it. Gives the failure's text, empty when the image is in place (and when
// cancelled: see the window's Cancelled).
std::string writeDiscImage(kit::Application& application, Tform_DiscImage& progress, const DiscImageJob& job,
                           const std::string& image);

} // namespace qlby
