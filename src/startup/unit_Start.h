#pragma once
// The start window: shown without a parameter; its creation handler
// dispatches on the first command-line parameter.
#include "kit/application.h"
#include "kit/button.h"
#include "kit/form.h"
#include "kit/picture.h"

#include <string>

class Tform_Start : public kit::Form {
public:
    explicit Tform_Start(kit::Application& application);

    // Pictures bottom to top: a later one lies over an earlier one.
    kit::Picture img_Logo{*this, {20, 20, 600, 100}};
    kit::Picture img_Credits{*this, {90, 144, 457, 26}};
    kit::Picture img_Thanks{*this, {240, 254, 150, 20}};
    // An invisible hot spot with the ordinary cursor, so nothing gives it away.
    kit::Picture img_Easteregg{*this, {365, 256, 13, 16}};
    kit::Button btn_close{*this, {.bounds = {480, 300, 150, 33}, .tabOrder = 0}, kit::BitmapLabel{"LABEL_CLOSE"}};
    kit::Button btn_Editor{*this, {.bounds = {10, 300, 150, 33}, .tabOrder = 1}, kit::BitmapLabel{"LABEL_EDITOR"}};

    void FormCreate();
    void btn_CloseClick();
    void btn_EditorClick();
    void img_EastereggClick();
};

extern Tform_Start* form_Start;

// Hands a path to the shell unless it is the do-nothing marker, reports a
// failure, and ends the application.
void StartTarget(const std::string& path);
// The same for a path the system gave in UTF-16 (the first parameter): the
// shell is given that form, so a path the ANSI code page cannot spell opens
// too; the marker is recognised by the ANSI text.
void StartTarget(const std::string& path, const std::wstring& systemPath);
