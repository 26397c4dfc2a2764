#pragma once
// A CD folder made by hand, laid out as the editor's "Finish" lays it out:
// the CD root with _QLBY\qlby.exe, _QLBY\qlby.ini and the pictures.
#include "qlby_process.h"

#include <memory>
#include <string>

namespace e2e {

// The session's CD-ROM drive as tools/test sets it up: its letter
// (QLBY_CD_DRIVE, "Q:") and the disc's files as a path the test can write
// (QLBY_CD_DIR, with a trailing backslash). Both empty when it is not set up.
struct SessionCd {
    std::string drive;
    std::string disc;
};
SessionCd sessionCd();

class CdFolder {
public:
    // A new folder under the temporary folder, or the given one.
    explicit CdFolder(const std::string& name, const std::string& root = "");

    const std::string& root() const { return root_; }
    std::string program() const { return root_ + "_QLBY\\"; }

    // qlby.ini with these five lines, each ended by CR LF.
    void settings(const std::string& kind, const std::string& delay, const std::string& x,
                  const std::string& y, const std::string& target);
    void settingsBytes(const std::string& bytes);
    // A fixture copied into _QLBY under the given name.
    void picture(const std::string& fixtureName, const std::string& asName);
    // A batch file on the CD root that leaves a marker when it is opened;
    // the target for it is "..\" followed by its name.
    std::string target(const std::string& name = "open me.cmd");
    bool opened() const;
    bool waitOpened(int timeoutMs = 10000) const;

    // Starts _QLBY\qlby.exe welcome, as autorun does, in the given folder
    // (_QLBY by default, whose ".." is the CD root here).
    std::unique_ptr<QlbyProcess> start(const std::string& folder = "") const;

private:
    std::string root_;
    std::string marker_;
};

} // namespace e2e
