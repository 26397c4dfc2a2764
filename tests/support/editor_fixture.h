#pragma once
// The editor as a test starts it: made through the application, form_Editor
// pointing at it, shown and on the screen. Afterwards the instances of the
// editor and of every window opened from it are forgotten, before the
// application object frees the windows.
#include "create/unit_Editor_CreateQB.h"
#include "dialogs/unit_Editor_as.h"
#include "dialogs/unit_Editor_as_BrowseDir.h"
#include "dialogs/unit_Editor_ws.h"
#include "editor/unit_Editor.h"
#include "editor/unit_Editor_tutorial.h"
#include "startup/unit_Welcome.h"
#include "test_form.h"

struct EditorFixture : KitTest {
    Tform_Editor* editor = nullptr;

    EditorFixture()
    {
        application.createForm(editor);
        form_Editor = editor;
        editor->show();
        desk::waitUntil([&] { return editor->visible(); });
        desk::pump(100);
    }
    ~EditorFixture() override
    {
        form_Editor = nullptr;
        form_editor_tutorial = nullptr;
        form_Editor_ws = nullptr;
        form_Editor_as = nullptr;
        form_Editor_as_BrowseDir = nullptr;
        form_editor_CreateQB = nullptr;
        form_Welcome = nullptr;
    }
};
