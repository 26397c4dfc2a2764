// Program entry: the start window decides, by the first parameter, which
// role this run plays.
#include "kit/application.h"
#include "kit/win.h"
#include "startup/modul_Allgemein.h"
#include "startup/unit_Start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    kit::Application application;
    application.setTitle("CD-Quillbay");
    application.createForm(form_Start);
    if (!ParamOrAppDir(1).empty()) {
        application.showMainForm = false;
        form_Start->hide();
    }
    application.run();
    return 0;
}
