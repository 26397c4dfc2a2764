#include "dialogs/unit_Editor_ws.h"

#include "editor/unit_Editor.h"
#include "kit/captions.h"
#include "kit/jpeg_check.h"
#include "kit/process.h"
#include "startup/command_line.h"
#include "startup/int_text.h"

#include <optional>
#include <string>
#include <vector>

Tform_Editor_ws* form_Editor_ws = nullptr;

Tform_Editor_ws::Tform_Editor_ws(kit::Application& application)
    : kit::Form(application, {.clientWidth = 470,
                              .clientHeight = 350,
                              .systemMenu = false, // closed only through its two buttons
                              .stayOnTop = true,
                              .caption = qlby::welcomeDialogEnglish.window,
                              .freedOnClose = true,
                              .heldLock = &form_Editor->EditorLock})
{
    OpenDialog1.setFilter("JPEG Image File (*.jpg)|*.jpg;*.jpeg");
    OpenDialog1.setPreview(kit::jpegPreview());
    cobx_Delay.setItems(std::vector<std::string>(qlby::delayItems.begin(), qlby::delayItems.end()));
    // The list lies over the blanks in the caption of rbtn_TillTime.
    cobx_Delay.bringToFront();
    tbx_XPos.setText("325");
    tbx_YPos.setText("225");
    onCreate = [this] { FormCreate(); };
    onShow = [this] { FormShow(); };
    // Alt+F4 puts the preview back as Cancel does.
    onCloseRequest = [this] { btn_cancelClick(); };
    btn_bp.onClick = [this] { btn_bpClick(); };
    btn_ep.onClick = [this] { btn_epClick(); };
    tbx_BackgroundPath.onChange = [this] { tbx_BackgroundPathChange(); };
    tbx_EnterPath.onChange = [this] { tbx_EnterPathChange(); };
    hsb_EnterXPos.onChange = [this] { hsb_EnterXPosChange(); };
    vsb_EnterYPos.onChange = [this] { vsb_EnterYPosChange(); };
    rbtn_NotShow.onClick = [this] { rbtn_NotShowClick(); };
    rbtn_DoShow.onClick = [this] { rbtn_DoShowClick(); };
    rbtn_TillClick.onClick = [this] { rbtn_TillClickClick(); };
    rbtn_TillTime.onClick = [this] { rbtn_TillTimeClick(); };
    btn_Apply.onClick = [this] { btn_ApplyClick(); };
    btn_cancel.onClick = [this] { btn_cancelClick(); };
}

void Tform_Editor_ws::FormCreate()
{
    kit::applyCaptions(form_Editor->ProjectSettings.IsEnglish ? qlby::welcomeDialogEnglish : qlby::welcomeDialogGerman,
                       {.window = *this,
                        .cancel = btn_cancel,
                        .apply = btn_Apply,
                        .browseBackground = btn_bp,
                        .browseEnter = btn_ep,
                        .backgroundLabel = lbl_1,
                        .enterLabel = lbl_2,
                        .ofTheEnterPicture = lbl_5,
                        .dragTooLabel = lbl_6,
                        .doShow = rbtn_DoShow,
                        .notShow = rbtn_NotShow,
                        .tillClick = rbtn_TillClick,
                        .tillTime = rbtn_TillTime});
    OpenDialog1.setInitialFolder(qlby::folderOf(kit::programPath()));
}

void Tform_Editor_ws::FormShow()
{
    const qlby::ProjectSettings& settings = form_Editor->ProjectSettings;
    tbx_BackgroundPath.setText(settings.BackgroundPath);
    tbx_EnterPath.setText(settings.EnterPath);
    tbx_XPos.setText(std::to_string(settings.EnterX));
    tbx_YPos.setText(std::to_string(settings.EnterY));
    switch (qlby::choiceForKind(settings.WelcomeKind)) {
    case qlby::WelcomeChoice::none:
        rbtn_NotShow.setChecked(true);
        rbtn_TillClick.setEnabled(false);
        rbtn_TillTime.setEnabled(false);
        break;
    case qlby::WelcomeChoice::click:
        rbtn_TillClick.setChecked(true);
        rbtn_DoShow.setChecked(true);
        break;
    case qlby::WelcomeChoice::time:
        rbtn_TillTime.setChecked(true);
        rbtn_DoShow.setChecked(true);
        break;
    }
    cobx_Delay.setSelectedIndex(settings.DelayIndex);
    setRangesAndPositions();
}

// Takes the place from the preview picture, not from the settings, so it also fits after a new
// enter picture was loaded. A background 600 wide and a picture 150 wide give a horizontal maximum
// of 450.
void Tform_Editor_ws::setRangesAndPositions()
{
    const kit::Picture& background = form_Editor->img_Background;
    const kit::Picture& enter = form_Editor->img_button;
    hsb_EnterXPos.setMax(qlby::positionMaximum(background.width(), enter.width()));
    // Set after the maximum, so the position meets the range of the current pictures and not that
    // of the previous ones.
    hsb_EnterXPos.setPosition(enter.left());
    vsb_EnterYPos.setMax(qlby::positionMaximum(background.height(), enter.height()));
    vsb_EnterYPos.setPosition(enter.top());
}

// Leaves out innerPair: the handlers of the two outer radio buttons switch that pair themselves.
// Each path box shares its flag with its Browse button, so the two go on and off together.
void Tform_Editor_ws::applyColumn(qlby::WelcomeChoice choice)
{
    const qlby::WelcomeEnabling on = qlby::enablingFor(choice);
    cobx_Delay.setEnabled(on.delay);
    tbx_BackgroundPath.setEnabled(on.backgroundPath);
    btn_bp.setEnabled(on.backgroundPath);
    tbx_EnterPath.setEnabled(on.enterPath);
    btn_ep.setEnabled(on.enterPath);
    hsb_EnterXPos.setEnabled(on.position);
    vsb_EnterYPos.setEnabled(on.position);
}

void Tform_Editor_ws::rbtn_NotShowClick()
{
    rbtn_TillClick.setEnabled(false);
    rbtn_TillTime.setEnabled(false);
    applyColumn(qlby::WelcomeChoice::none);
}

void Tform_Editor_ws::rbtn_DoShowClick()
{
    rbtn_TillClick.setEnabled(true);
    rbtn_TillTime.setEnabled(true);
    // rbtn_NotShowClick only disables the inner pair and leaves its checks alone, so switching the
    // welcome screen on again returns to the earlier choice.
    applyColumn(rbtn_TillTime.checked() ? qlby::WelcomeChoice::time : qlby::WelcomeChoice::click);
}

void Tform_Editor_ws::rbtn_TillClickClick()
{
    applyColumn(qlby::WelcomeChoice::click);
}

void Tform_Editor_ws::rbtn_TillTimeClick()
{
    applyColumn(qlby::WelcomeChoice::time);
}

void Tform_Editor_ws::btn_bpClick()
{
    // A cancelled file dialog gives no value, and path and preview stay as they were.
    const std::optional<std::string> chosen = OpenDialog1.execute(*this);
    if (!chosen)
        return;
    tbx_BackgroundPath.setText(*chosen);
    form_Editor->img_Background.loadJpegFile(tbx_BackgroundPath.text());
}

// Checks the size twice: from the header before decoding, and from the loaded picture, which also
// covers a file whose header gave no size. With a 600 x 450 background, a declared 800 x 600 is
// refused without being decoded.
void Tform_Editor_ws::btn_epClick()
{
    const std::optional<std::string> chosen = OpenDialog1.execute(*this);
    if (!chosen)
        return;
    kit::Picture& background = form_Editor->img_Background;
    kit::Picture& enter = form_Editor->img_button;
    tbx_EnterPath.setText(*chosen);
    // A picture larger than the welcome screen is refused without a word.
    const auto refuse = [&] {
        enter.clear();
        tbx_EnterPath.setText("");
        // Keeps the corner but drops the size to 0 x 0, so the ranges set below span the whole
        // background.
        enter.setBounds({enter.left(), enter.top(), 0, 0});
    };
    // The size its header declares comes first: one beyond the decoder's
    // limits is as much too large as any other.
    const std::optional<kit::JpegSize> declared = kit::declaredJpegSize(tbx_EnterPath.text());
    if (declared && (declared->width > background.width() || declared->height > background.height())) {
        refuse();
    } else {
        enter.loadJpegFile(tbx_EnterPath.text());
        if (enter.width() > background.width())
            refuse();
        if (enter.height() > background.height())
            refuse();
    }
    setRangesAndPositions();
    // A picture of the screen's whole size covers the background.
    const bool covers = enter.width() == background.width() && enter.height() == background.height();
    // At 600 x 450 on a 600 x 450 background nothing behind the picture shows, so the background
    // controls are switched off; a smaller or refused picture switches them on.
    tbx_BackgroundPath.setEnabled(!covers);
    btn_bp.setEnabled(!covers);
}

void Tform_Editor_ws::tbx_BackgroundPathChange()
{
    // Only an emptied box acts on the preview; a typed path is not loaded here, though Apply
    // stores it.
    if (tbx_BackgroundPath.text().empty())
        form_Editor->img_Background.clear();
}

void Tform_Editor_ws::tbx_EnterPathChange()
{
    if (!tbx_EnterPath.text().empty())
        return;
    form_Editor->img_button.clear();
    // With the enter picture gone nothing can cover the background, so the lock btn_epClick may
    // have set is lifted.
    tbx_BackgroundPath.setEnabled(true);
    btn_bp.setEnabled(true);
}

void Tform_Editor_ws::hsb_EnterXPosChange()
{
    // Apply reads the position from this box, so it has to change together with the preview
    // picture.
    tbx_XPos.setText(std::to_string(hsb_EnterXPos.position()));
    form_Editor->img_button.setLeft(hsb_EnterXPos.position());
}

void Tform_Editor_ws::vsb_EnterYPosChange()
{
    tbx_YPos.setText(std::to_string(vsb_EnterYPos.position()));
    form_Editor->img_button.setTop(vsb_EnterYPos.position());
}

void Tform_Editor_ws::btn_ApplyClick()
{
    qlby::ProjectSettings& settings = form_Editor->ProjectSettings;
    settings.BackgroundPath = tbx_BackgroundPath.text();
    settings.EnterPath = tbx_EnterPath.text();
    // The boxes are only ever written by the program, as decimal numbers.
    settings.EnterX = qlby::toInteger(tbx_XPos.text());
    settings.EnterY = qlby::toInteger(tbx_YPos.text());
    // Index and text come from the same selection and must agree: entry 2 goes with "3".
    settings.DelayIndex = static_cast<std::uint8_t>(cobx_Delay.selectedIndex());
    // rbtn_NotShow wins: the inner button may still be checked, yet "none" is stored.
    settings.WelcomeKind = qlby::kindFor(rbtn_NotShow.checked(), rbtn_TillClick.checked());
    settings.DelayText = cobx_Delay.text();
    close();
}

void Tform_Editor_ws::btn_cancelClick()
{
    const qlby::ProjectSettings& settings = form_Editor->ProjectSettings;
    kit::Picture& enter = form_Editor->img_button;
    restorePicture(form_Editor->img_Background, settings.BackgroundPath);
    restorePicture(enter, settings.EnterPath);
    // The stored place undoes moves made through the scroll bars; of this dialog's handlers only
    // Apply writes these settings.
    enter.setLeft(settings.EnterX);
    enter.setTop(settings.EnterY);
    close();
}

void Tform_Editor_ws::restorePicture(kit::Picture& picture, const std::string& path)
{
    // Cleared first: a stored picture that no longer loads (moved away, a
    // typed path) is reported and leaves the preview empty, and Cancel goes
    // on, so the dialog can always be left without storing anything.
    picture.clear();
    // An empty path stands for no picture, so the clear above is already the full restore.
    if (!path.empty())
        application().guard([&] { picture.loadJpegFile(path); });
}
