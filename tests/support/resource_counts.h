#pragma once
// What a process holds of the system: its USER objects, GDI objects and
// memory, to see that closed windows leave nothing behind.
#include <windows.h>

#include <cstddef>

namespace desk {

struct ResourceCounts {
    // The system's count of USER objects; under Wine, which does not keep
    // one, the process's windows, child windows included.
    long userObjects = 0;
    // The system's count of GDI objects; under Wine, the live entries of the
    // process's GDI handle table.
    long gdiObjects = 0;
    // Memory committed for the process alone (page-file backed).
    std::size_t memoryBytes = 0;
    // Bytes in use in the process's heaps: what is allocated and not freed.
    std::size_t heapBytes = 0;
};

ResourceCounts resourceCounts();

} // namespace desk
