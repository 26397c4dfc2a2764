#pragma once
// A picture control: a painted area of its form that draws an Image plain,
// stretched, proportional or centred, or sizes itself to it; it takes clicks
// and mouse events with coordinates relative to itself and has a cursor.
#include "kit/cursor.h"
#include "kit/handler.h"
#include "kit/image.h"
#include "kit/picture_fit.h"

#include <string>

namespace kit {

class Form;

enum class Cursor { arrow, hand, no };
enum class MouseButton { left, right, middle };

struct PictureStyle {
    PictureFit fit{};
    bool autoSize = false; // the control always takes its picture's size
    Cursor cursor = Cursor::arrow;
};

class Picture {
public:
    Picture(Form& form, const Rect& bounds, PictureStyle style = {});
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    void setImage(Image image);
    // A JPEG embedded in the program, decoded when it is first drawn: a
    // window that is never shown never decodes its pictures.
    void setJpegResource(const char* name);
    // Throws Failure like Image::fromJpegFile; the picture stays as it was then.
    void loadJpegFile(const std::string& path);
    void clear();
    const Image& image() const;

    Rect bounds() const { return bounds_; }
    int left() const { return bounds_.left; }
    int top() const { return bounds_.top; }
    int width() const { return bounds_.width; }
    int height() const { return bounds_.height; }
    // With autoSize every move or resize takes the picture's size (0 x 0
    // without a picture).
    void setBounds(const Rect& bounds);
    void setLeft(int left);
    void setTop(int top);

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // A disabled picture takes no mouse events and shows no cursor of its own.
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    Cursor cursor() const { return style_.cursor; }

    Handler<void()> onClick;
    Handler<void(MouseButton, int x, int y)> onMouseDown;
    Handler<void(int x, int y)> onMouseMove;
    Handler<void(MouseButton, int x, int y)> onMouseUp;

    // Holds the mouse for a drag: from now until releaseMouse() every move
    // and every button of the form's mouse comes to this picture, wherever
    // the cursor is and with or without a button held, and the cursor stays
    // inside `area`. When the system takes the hold away (another window
    // takes the mouse, WM_CANCELMODE, the form is deactivated or closed),
    // the cursor is freed and onMouseHoldLost runs.
    void holdMouse(const ScreenEdges& area);
    void releaseMouse();
    bool holdsMouse() const;
    Handler<void()> onMouseHoldLost;

    // Called by the form.
    void paint(HDC dc) const;

private:
    Form& form_;
    Rect bounds_;
    PictureStyle style_;
    mutable Image image_;
    mutable const char* pendingResource_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
};

} // namespace kit
