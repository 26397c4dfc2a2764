/*
 * Turns a system error code into the user's wording: related codes share one text, and the rest
 * keep their number, so 87 gives "I/O error 87".
 */
#include "kit/file_error_text.h"

namespace kit {

std::string fileErrorText(unsigned long errorCode)
{
    switch (errorCode) {
    case 2: // ERROR_FILE_NOT_FOUND
    case 3: // ERROR_PATH_NOT_FOUND
        return "File not found";
    case 5:  // ERROR_ACCESS_DENIED
    case 32: // ERROR_SHARING_VIOLATION
        return "File access denied";
    case 39:  // ERROR_HANDLE_DISK_FULL
    case 112: // ERROR_DISK_FULL
        return "Disk full";
    default:
        return "I/O error " + std::to_string(errorCode);
    }
}

} // namespace kit
