// Fuzz target: qlbyiso's names. The input is up to 12 names of one folder,
// each ended by a zero byte, in UTF-8 as Linux gives them; the first byte's
// bits make the first eight folders or files. Each name is decoded as the
// scan decodes it, and the folder built into both trees. Then:
// - a name is decoded exactly when it is strict UTF-8, and encoded back to
//   the same bytes;
// - a folder is either built or refused with a message that names one of
//   its entries, which then leaves it, and the rest is built again;
// - every name it holds is one Windows creates and does not open as a
//   device; every ISO 9660 identifier is an 8.3 name of d-characters that is
//   no DOS device; no two entries share an ISO 9660 identifier, a Joliet one,
//   or a name Windows compares as equal.
#include "../iso/windows_names.h"
#include "iso/name_codec.h"
#include "iso/volume.h"
#include "kit/failure.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fault(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "fault: %s: %s\n", what, detail.c_str());
    std::abort();
}

std::string shown(std::string_view bytes)
{
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const unsigned folders = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < rest.size() && names.size() < 12) {
        std::size_t end = rest.find('\0', at);
        if (end == std::string_view::npos)
            end = rest.size();
        names.emplace_back(rest.substr(at, end - at));
        at = end + 1;
    }

    iso::SourceNode root;
    root.isFolder = true;
    root.path = "cd";
    std::set<std::string> present;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::optional<std::u32string> codes = isotest::strictUtf8(name);
        const std::optional<std::u16string> units = iso::utf8ToUtf16(name);
        if (codes.has_value() != units.has_value())
            fault(units ? "decoded a name that is not strict UTF-8" : "refused a name of strict UTF-8", shown(name));
        if (!units)
            continue;
        if (units->size() != isotest::utf16Length(*codes))
            fault("UTF-16 of another length", shown(name));
        const std::optional<std::string> back = iso::utf16ToUtf8(*units);
        if (!back || *back != name)
            fault("UTF-8 -> UTF-16 -> UTF-8 changed the name", shown(name));
        // One folder holds a name once, and never "", "." or "..".
        if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
            !present.insert(name).second)
            continue;
        iso::SourceNode node;
        node.name = *units;
        node.path = "cd/" + name;
        node.isFolder = i < 8 && (folders >> i) & 1;
        node.size = 1;
        root.children.push_back(std::move(node));
    }

    // A refused entry leaves the folder, which is built again, until it is built.
    iso::Volume volume;
    for (bool built = false; !built;) {
        try {
            volume = iso::buildVolume(root);
            built = true;
        } catch (const kit::Failure& failure) {
            const std::string message = failure.what();
            auto named = root.children.begin();
            while (named != root.children.end() && !message.starts_with(named->path + ": ") &&
                   !message.starts_with(named->path + " and "))
                ++named;
            if (named == root.children.end())
                fault("a refusal that names no entry", shown(message));
            root.children.erase(named);
        }
    }

    std::set<std::u32string> compared;
    for (const iso::SourceNode& child : root.children) {
        const std::u32string codes = *isotest::strictUtf8(child.path.substr(3));
        const std::optional<std::string> why = isotest::windowsRefusal(codes);
        if (why)
            fault(("accepted a name Windows refuses (" + *why + ")").c_str(), shown(child.path));
        if (!compared.insert(isotest::windowsCompared(codes)).second)
            fault("accepted two names Windows takes for one", shown(child.path));
    }

    const iso::Folder& isoRoot = volume.iso.folders.at(0);
    const iso::Folder& jolietRoot = volume.joliet.folders.at(0);
    if (isoRoot.entries.size() != root.children.size() || jolietRoot.entries.size() != root.children.size())
        fault("an entry missing from a tree", std::to_string(root.children.size()));
    std::set<std::string> isoIds, jolietIds;
    for (const iso::Entry& entry : isoRoot.entries) {
        if (const std::optional<std::string> why = isotest::isoIdentifierProblem(entry.identifier, entry.isFolder))
            fault(("an ISO 9660 name that is " + *why).c_str(), shown(entry.identifier));
        // Files and folders share the namespace: compare without the version.
        std::string id = entry.identifier.substr(0, entry.isFolder ? std::string::npos : entry.identifier.size() - 2);
        if (!id.empty() && id.back() == '.')
            id.pop_back();
        if (!isoIds.insert(id).second)
            fault("two entries with one ISO 9660 name", shown(entry.identifier));
    }
    for (const iso::Entry& entry : jolietRoot.entries)
        if (!jolietIds.insert(entry.identifier).second)
            fault("two entries with one Joliet name", shown(entry.identifier));
    return 0;
}
