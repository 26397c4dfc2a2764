/*
 * Turns the source tree into the ISO 9660 and Joliet directory trees in two passes. The first
 * walks the source depth first, checks names, paths and sizes, and drafts both trees side by side,
 * with each file stored once in a list both refer to. The second gives the ISO drafts their
 * distinct short identifiers, then sorts and renumbers both trees breadth first. Short names have
 * to be settled before that sort, which compares the identifiers. A failure along the way throws
 * out of buildVolume, and no volume is returned.
 */
#include "iso/volume.h"

#include "iso/case_fold.h"
#include "iso/iso_name.h"
#include "iso/joliet_name.h"
#include "iso/number_text.h"
#include "iso/short_names.h"
#include "kit/failure.h"

#include <algorithm>
#include <map>
#include <optional>

namespace iso {

namespace {

struct DraftEntry {
    ShortName shortName; // the ISO 9660 tree's wish, before it is made distinct
    // For a folder, index is a position in the draft vector until flatten replaces it; for a file
    // it is already the position in Volume::files.
    Entry entry;
};

struct DraftFolder {
    std::int64_t modified = 0;
    std::vector<DraftEntry> entries;
};

// Joliet identifiers in the order of their bytes.
bool jolietIdentifierLess(std::string_view a, std::string_view b)
{
    // string_view compares char as unsigned, so 0x80 sorts after 0x7F even where char is signed.
    return a < b;
}

// Sorts each folder's entries and numbers the folders breadth first, which
// is the path table's order when the entries are sorted by the same rule.
// One routine for both trees, the rule passed in.
View flatten(std::vector<DraftFolder>& drafts, bool (*less)(std::string_view, std::string_view))
{
    View view;
    std::vector<std::uint32_t> draftOf{0};
    std::vector<std::uint32_t> numberOf(drafts.size(), 0);
    view.folders.push_back(Folder{"", 0, drafts[0].modified, {}});
    // The view serves as its own queue: folders found in folder i are appended and reached later.
    // Drafts root 0, A 1, A's child C 2 and B 3 come out as root 0, A 1, B 2, C 3.
    for (std::size_t i = 0; i < view.folders.size(); ++i) {
        DraftFolder& draft = drafts[draftOf[i]];
        std::sort(draft.entries.begin(), draft.entries.end(), [&](const DraftEntry& a, const DraftEntry& b) {
            return less(a.entry.identifier, b.entry.identifier);
        });
        // Collected apart from view.folders, whose push_back below may move the folders in memory.
        std::vector<Entry> entries;
        entries.reserve(draft.entries.size());
        for (const DraftEntry& d : draft.entries) {
            Entry e = d.entry;
            if (e.isFolder) {
                numberOf[e.index] = static_cast<std::uint32_t>(view.folders.size());
                // Needs the draft number, so it comes before index is overwritten with the view's
                // number.
                draftOf.push_back(e.index);
                view.folders.push_back(Folder{e.identifier, static_cast<std::uint32_t>(i), e.modified, {}});
                e.index = numberOf[e.index];
            }
            entries.push_back(std::move(e));
        }
        view.folders[i].entries = std::move(entries);
    }
    return view;
}

class Builder {
public:
    explicit Builder(Volume& volume) : volume_(volume) {}

    void build(const SourceNode& root)
    {
        iso_.push_back({root.modified, {}});
        joliet_.push_back({root.modified, {}});
        add(root, 0, 0, 1, drivePrefix);
        // The ISO drafts hold one folder for each Joliet one, plus _DEEP once made, so this check
        // covers both trees. A source of 65,535 folders passes if none is moved; with one moved it
        // needs 65,536 and is refused.
        if (iso_.size() > maxFolders)
            throw kit::Failure(root.path + ": the image would need " + thousands(iso_.size()) +
                               " folders, its top one included; ISO 9660 numbers at most " + thousands(maxFolders));
        for (DraftFolder& folder : iso_)
            giveIsoNames(folder);
        volume_.iso = flatten(iso_, isoIdentifierLess);
        volume_.joliet = flatten(joliet_, jolietIdentifierLess);
    }

private:
    // "E:" before the first "\".
    static constexpr std::size_t drivePrefix = 2;

    // Adds what one folder holds to its two drafts and recurses into its subfolders. The drafts
    // are passed by number, not by reference, because push_back on either vector may reallocate
    // it. pathUnits is the folder's own path length, "E:" included.
    void add(const SourceNode& folder, std::uint32_t joliet, std::uint32_t iso, int isoLevel, std::size_t pathUnits)
    {
        std::vector<const SourceNode*> children;
        children.reserve(folder.children.size());
        for (const SourceNode& child : folder.children)
            children.push_back(&child);
        // Code-unit order: the Joliet order, and who keeps a wanted 8.3 name.
        std::sort(children.begin(), children.end(),
                  [](const SourceNode* a, const SourceNode* b) { return a->name < b->name; });
        refuseCaseTwins(children);
        for (const SourceNode* child : children) {
            if (const auto problem = jolietNameProblem(child->name))
                throw kit::Failure(child->path + ": " + *problem);
            if (child->name.size() > jolietNameLength)
                volume_.longNames.push_back(child);
            // A folder abc in the root counts 2 + 1 + 3 = 6 units here, and 3 from the disc's
            // root.
            const std::size_t childUnits = pathUnits + 1 + child->name.size();
            // The path from the disc's root, without "E:" and the first separator.
            if (const std::size_t units = childUnits - drivePrefix - 1; units > readerPathLength)
                throw kit::Failure(child->path + ": the path on the disc is " + thousands(units) +
                                   " characters long (UTF-16 units); libarchive, which reads images for tar and many "
                                   "archive programs, holds at most " + std::to_string(readerPathLength) +
                                   " and stops reading there");
            // Below a folder of 250 units, a name of 12 gives 263 and is listed; its own children
            // start from 263 and are passed over.
            if (childUnits > windowsPathLength && pathUnits <= windowsPathLength)
                volume_.longPaths.push_back({child, childUnits});
            const std::string jolietId = jolietIdentifier(child->name);
            if (!child->isFolder) {
                if (child->size > maxFileSize)
                    throw kit::Failure(child->path + ": the file is " + thousands(child->size) +
                                       " bytes; ISO 9660 records files smaller than 4 GiB only");
                // One number goes into both trees, so both records lead to the same data. The ISO
                // identifier stays empty until giveIsoNames.
                const auto index = static_cast<std::uint32_t>(volume_.files.size());
                volume_.files.push_back(child);
                joliet_[joliet].entries.push_back({{}, {jolietId, false, index, child->modified}});
                iso_[iso].entries.push_back({shortFileName(child->name), {"", false, index, child->modified}});
                continue;
            }
            const auto jolietChild = static_cast<std::uint32_t>(joliet_.size());
            joliet_.push_back({child->modified, {}});
            joliet_[joliet].entries.push_back({{}, {jolietId, true, jolietChild, child->modified}});

            std::uint32_t isoParent = iso;
            int level = isoLevel + 1;
            // _DEEP lies at level 2, so a moved folder starts again at 3. A source folder at level
            // 9 goes to 3, those below it reach 8 at source level 14, and level 15 is moved again.
            if (level > isoMaxLevels) {
                isoParent = deepFolder(child->modified);
                level = 3;
                ++volume_.movedFolders;
            }
            // Taken after deepFolder, which may itself have appended a draft.
            const auto isoChild = static_cast<std::uint32_t>(iso_.size());
            iso_.push_back({child->modified, {}});
            iso_[isoParent].entries.push_back({shortFolderName(child->name), {"", true, isoChild, child->modified}});
            add(*child, jolietChild, isoChild, level, childUnits);
        }
    }

    // Windows opens one of two names that differ only in case, never the other.
    static void refuseCaseTwins(const std::vector<const SourceNode*>& children)
    {
        std::map<std::u16string, const SourceNode*> seen;
        for (const SourceNode* child : children) {
            // emplace keeps the earlier entry when the folded name is already there, so the
            // message can name both paths.
            const auto [at, added] = seen.emplace(foldCase(child->name), child);
            if (!added)
                throw kit::Failure(at->second->path + " and " + child->path +
                                   ": the names differ only in case, which Windows cannot tell apart");
        }
    }

    // Made when first needed; it comes first in the root so that it keeps its name.
    std::uint32_t deepFolder(std::int64_t modified)
    {
        if (!deep_) {
            deep_ = static_cast<std::uint32_t>(iso_.size());
            iso_.push_back({modified, {}});
            auto& root = iso_[0].entries;
            // A source folder that also shortens to _DEEP is then the later claimant and is
            // numbered, as _DEEP_1 if nobody wants that.
            root.insert(root.begin(), {ShortName{deepFolderName, ""}, {"", true, *deep_, modified}});
        }
        return *deep_;
    }

    static void giveIsoNames(DraftFolder& folder)
    {
        std::vector<ShortName> wanted;
        wanted.reserve(folder.entries.size());
        for (const DraftEntry& d : folder.entries)
            wanted.push_back(d.shortName);
        // The result holds one name per wish in the same order, so names[i] belongs to entries[i].
        const std::vector<ShortName> names = distinctShortNames(wanted);
        for (std::size_t i = 0; i < names.size(); ++i) {
            Entry& e = folder.entries[i].entry;
            e.identifier = e.isFolder ? folderIdentifier(names[i]) : fileIdentifier(names[i]);
        }
    }

    Volume& volume_;
    std::vector<DraftFolder> iso_;
    std::vector<DraftFolder> joliet_;
    // Draft number of _DEEP in iso_, empty while no folder has been moved.
    std::optional<std::uint32_t> deep_;
};

} // namespace

Volume buildVolume(const SourceNode& root)
{
    // The volume's pointers lead into root, not into the Builder, which is gone before the return.
    Volume volume;
    Builder(volume).build(root);
    return volume;
}

} // namespace iso
