#pragma once
// The caption of the start window and the welcome screen: the name and
// version, 8 spaces, the address, 10 spaces. A constant, so that nothing
// runs for it before the program starts.
#include <string_view>

inline constexpr std::string_view programCaption = "CD-Quillbay 2.3        www.cd-quillbay.example          ";
