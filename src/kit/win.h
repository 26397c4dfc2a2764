#pragma once
// The one place that includes <windows.h>, with the settings the kit relies on.
// Texts are 8-bit strings in the ANSI code page, so the kit calls the ANSI
// ("A") functions throughout.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
