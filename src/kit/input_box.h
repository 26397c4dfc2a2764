#pragma once
// A small modal box that asks for one line of text: a prompt, a text field
// starting empty, OK (the default button) and Cancel.
#include <optional>
#include <string>

namespace kit {

class Application;

// Shows the box with the caption and prompt and waits for it, the program's
// other forms disabled meanwhile. Gives the text typed when OK was pressed
// (the button, or Enter), nothing after Cancel, Escape or the close box.
std::optional<std::string> inputBox(Application& application, const std::string& caption,
                                    const std::string& prompt);

} // namespace kit
