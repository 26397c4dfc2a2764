/*
 * Takes one snapshot of what the calling process holds: USER objects, GDI objects, committed
 * memory and busy heap bytes. The system's own counters are asked first, and a zero from
 * GetGuiResources switches to counting by hand, through window enumeration or a probe of the
 * handle values. The enumeration callbacks share one long, whose address travels through LPARAM.
 */
#include "resource_counts.h"

#include <psapi.h>

namespace desk {

namespace {

BOOL CALLBACK countChild(HWND, LPARAM data)
{
    ++*reinterpret_cast<long*>(data);
    return TRUE;
}

BOOL CALLBACK countTopLevel(HWND window, LPARAM data)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(data);
        // EnumChildWindows also visits the children of children, so countChild need not recurse.
        EnumChildWindows(window, countChild, data);
    }
    return TRUE;
}

long processWindows()
{
    long windows = 0;
    EnumWindows(countTopLevel, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Wine finds a GDI object by the low word of its handle alone, so every
// live one answers GetObjectType at one of these 65536 values.
long gdiHandleTableEntries()
{
    long live = 0;
    for (ULONG_PTR index = 1; index <= 0xFFFF; ++index)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            ++live;
    return live;
}

std::size_t heapBytesInUse()
{
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    std::size_t inUse = 0;
    for (DWORD i = 0; i < count && i < 256; ++i) {
        // The lock keeps other threads from changing the heap between two HeapWalk calls.
        if (!HeapLock(heaps[i]))
            continue;
        // A zero lpData makes the walk start at the heap's first entry; the same struct then
        // carries the position from call to call.
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                inUse += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return inUse;
}

} // namespace

ResourceCounts resourceCounts()
{
    ResourceCounts counts;
    const HANDLE process = GetCurrentProcess();
    counts.userObjects = static_cast<long>(GetGuiResources(process, GR_USEROBJECTS));
    if (counts.userObjects == 0)
        counts.userObjects = processWindows();
    counts.gdiObjects = static_cast<long>(GetGuiResources(process, GR_GDIOBJECTS));
    if (counts.gdiObjects == 0)
        counts.gdiObjects = gdiHandleTableEntries();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(process, &memory, sizeof(memory)))
        counts.memoryBytes = memory.PagefileUsage;
    counts.heapBytes = heapBytesInUse();
    return counts;
}

} // namespace desk
