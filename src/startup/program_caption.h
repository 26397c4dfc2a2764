#pragma once
// The caption of the start window and the welcome screen.
#include <string>

inline const std::string programCaption =
    std::string("CD-Quillbay 2.3") + std::string(8, ' ') + "www.cd-quillbay.example" + std::string(10, ' ');
