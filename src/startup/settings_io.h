#pragma once
// qlby.ini on disk.
#include "startup/settings_file.h"

#include <string>

namespace qlby {

// Opens the file for reading (others may read it too) and reads its five
// lines. Throws kit::Failure "File not found" when it is missing.
SettingsLines readSettingsFile(const std::string& path);

} // namespace qlby
