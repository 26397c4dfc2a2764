/*
 * Builds a CD folder on disk and runs the program copied into it. The constructor settles the
 * root, copies the program into _QLBY and picks a marker path; settings, picture and target then
 * add what a test needs, and start launches the copy. opened and waitOpened look for the marker
 * file, so target has to be called before they can report an opened target.
 */
#include "cd_folder.h"

#include "desktop.h"

#include <cstdlib>
#include <stdexcept>

namespace e2e {

SessionCd sessionCd()
{
    const char* letter = std::getenv("QLBY_CD_DRIVE");
    const char* disc = std::getenv("QLBY_CD_DIR");
    if (!letter || !disc)
        return {};
    return {letter, desk::windowsPath(disc) + "\\"};
}

CdFolder::CdFolder(const std::string& name, const std::string& root) : root_(root.empty() ? newFolder(name) : root)
{
    // The result is ignored because the folder may already exist under a given root; if it could
    // not be made, the copy below fails and throws.
    CreateDirectoryA(program().c_str(), nullptr);
    if (!CopyFileA(qlbyExe().c_str(), (program() + "qlby.exe").c_str(), FALSE))
        throw std::runtime_error("cannot copy qlby.exe to " + program());
    marker_ = newFolder(name + "-marker") + "opened.txt";
}

void CdFolder::settings(const std::string& kind, const std::string& delay, const std::string& x,
                        const std::string& y, const std::string& target)
{
    settingsBytes(kind + "\r\n" + delay + "\r\n" + x + "\r\n" + y + "\r\n" + target + "\r\n");
}

void CdFolder::settingsBytes(const std::string& bytes)
{
    writeFile(program() + "qlby.ini", bytes);
}

void CdFolder::picture(const std::string& fixtureName, const std::string& asName)
{
    if (!CopyFileA(desk::fixture(fixtureName).c_str(), (program() + asName).c_str(), FALSE))
        throw std::runtime_error("cannot copy " + fixtureName);
}

std::string CdFolder::target(const std::string& name)
{
    markerTarget(root_, name, marker_);
    return "..\\" + name;
}

bool CdFolder::opened() const
{
    return fileExists(marker_);
}

bool CdFolder::waitOpened(int timeoutMs) const
{
    return desk::waitUntil([&] { return opened(); }, timeoutMs);
}

std::unique_ptr<QlbyProcess> CdFolder::start(const std::string& folder) const
{
    return std::make_unique<QlbyProcess>("welcome", folder.empty() ? program() : folder, program() + "qlby.exe");
}

} // namespace e2e
