#pragma once
// The system's save-file dialog (comdlg32, loaded when the first dialog of
// the program opens): a proposed name in a proposed folder, and a question
// before an existing file is replaced.
#include <optional>
#include <string>

namespace kit {

class Form;

class SaveDialog {
public:
    // As the open dialog takes it: "Description|pattern", more pairs joined by '|'.
    void setFilter(const std::string& filter) { filter_ = filter; }
    // The extension added to a name typed without one ("iso").
    void setDefaultExtension(const std::string& extension) { extension_ = extension; }
    // The full path the dialog starts with: its folder and its name.
    void setProposedPath(const std::string& path) { proposed_ = path; }
    void setTitle(const std::string& title) { title_ = title; }

    // Shows the dialog owned by the form and waits for it; the program's
    // other forms are disabled meanwhile. Gives the chosen file's full path
    // (its folder exists; an existing file was confirmed), or nothing when
    // cancelled. The working folder stays as it was. Throws Failure when
    // the dialog cannot be shown or the path cannot be named.
    std::optional<std::string> execute(Form& owner);

private:
    std::string filter_;
    std::string extension_;
    std::string proposed_;
    std::string title_;
};

} // namespace kit
