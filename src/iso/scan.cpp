/*
 * Reads a folder tree, depth first, into SourceNodes, and throws at the first entry an image can't
 * hold. One Scanner serves one scan: its counters, the chain of open folders and the map of
 * folders already seen are shared by all levels of the recursion. The identities it gathers can be
 * handed back, so that refuseImageFolder can test an image's folder later without reading the tree
 * again.
 */
#include "iso/scan.h"

#include "iso/joliet_name.h"
#include "iso/name_codec.h"
#include "iso/number_text.h"
#include "kit/failure.h"

#include <algorithm>
#include <map>

namespace iso {

const ScanLimits scanLimits{65535, 1000000, 256ull << 20};

namespace {

[[noreturn]] void imageInside(const ImageFolder& image)
{
    throw kit::Failure(image.image + ": the image cannot lie inside the folder it is made of");
}

// Keeps references to what it is given, so those objects must outlive it.
class Scanner {
public:
    Scanner(const std::string& top, FolderReader& reader, const std::function<bool()>& stop, const ScanLimits& limits,
            const ImageFolder& image)
        : top_(top), reader_(reader), stop_(stop), limits_(limits), image_(image)
    {
    }

    void fill(SourceNode& folder, const Identity& identity)
    {
        // Without a known identity, none of the link checks can be made and the folder is left out
        // of reached().
        if (identity.known()) {
            if (identity == image_.identity)
                imageInside(image_);
            // Must come before the look in seen_, which holds the ancestors too: a link in A/B
            // back to A would otherwise be reported as a second visit, not a loop.
            if (std::find(ancestors_.begin(), ancestors_.end(), identity) != ancestors_.end())
                throw kit::Failure(folder.path + ": the folder holds itself through a link");
            // emplace leaves an existing entry alone, so on a repeat `at` gives the path where the
            // folder was first found.
            const auto [at, added] = seen_.emplace(identity, folder.path);
            if (!added)
                throw kit::Failure(folder.path + ": the folder is reached a second time through a link; it is in the image as " +
                                   at->second + " already");
            ancestors_.push_back(identity);
        }
        for (const Listed& entry : reader_.list(folder.path)) {
            if (stop_ && stop_())
                throw kit::Failure(stoppedText);
            SourceNode child;
            child.path = reader_.join(folder.path, entry.name);
            const auto name = utf8ToUtf16(entry.name);
            if (!name)
                throw kit::Failure(child.path + ": the name is not valid UTF-8");
            child.name = *name;
            // Refused before anything opens it: Windows would open the device.
            if (windowsDeviceName(child.name))
                throw kit::Failure(child.path + ": " + deviceNameProblem);
            const Status& s = entry.status;
            switch (s.kind) {
            case Kind::missing:
                throw kit::Failure(child.path + ": cannot be read: " + s.error);
            case Kind::other:
                throw kit::Failure(child.path + ": is neither a file nor a folder, which an image cannot hold");
            case Kind::file:
                child.size = s.size;
                break;
            case Kind::folder:
                child.isFolder = true;
                break;
            }
            child.modified = s.modified;
            // Counted once its kind is known and before descending, so a limit stops the scan
            // before the folder is read.
            count(child);
            if (child.isFolder)
                fill(child, s.identity);
            folder.children.push_back(std::move(child));
        }
        // Removes what this call pushed, so siblings don't see each other as ancestors. A throw
        // skips this, but it also ends the scan.
        if (identity.known())
            ancestors_.pop_back();
    }

    // The identities of the folders read so far, sorted.
    std::vector<Identity> reached() const
    {
        // The map iterates in key order, which gives the sorted list that the binary search in
        // refuseImageFolder depends on.
        std::vector<Identity> identities;
        identities.reserve(seen_.size());
        for (const auto& folder : seen_)
            identities.push_back(folder.first);
        return identities;
    }

private:
    void count(const SourceNode& node)
    {
        // The limits are inclusive. With the top folder already counted, a limit of 65535 lets
        // 65534 more through and refuses the next.
        if (node.isFolder && ++folders_ > limits_.folders)
            throw kit::Failure(top_ + ": the image would need more than " + thousands(limits_.folders) +
                               " folders, its top one included; ISO 9660 numbers at most " +
                               thousands(limits_.folders));
        if (!node.isFolder && ++files_ > limits_.files)
            throw kit::Failure(top_ + ": the folder holds more than " + thousands(limits_.files) +
                               " files; qlbyiso images at most " + thousands(limits_.files));
        // Full paths are added up, so a parent's path counts again for everything below it; the
        // top folder's own entry is not counted.
        pathBytes_ += node.path.size();
        if (pathBytes_ > limits_.pathBytes)
            throw kit::Failure(top_ + ": the paths of the files and folders in it come to more than " +
                               thousands(limits_.pathBytes) + " bytes; qlbyiso holds at most that many");
    }

    const std::string& top_;
    FolderReader& reader_;
    const std::function<bool()>& stop_;
    const ScanLimits& limits_;
    const ImageFolder& image_;
    std::vector<Identity> ancestors_;
    // Every folder found so far by its identity, with the path it was found at.
    std::map<Identity, std::string> seen_;
    std::size_t folders_ = 1; // the top one
    std::size_t files_ = 0;
    std::uint64_t pathBytes_ = 0;
};

} // namespace

SourceNode scanFolder(const std::string& path, const Status& top, FolderReader& reader,
                      const std::function<bool()>& stop, const ScanLimits& limits, const ImageFolder& image,
                      std::vector<Identity>* reached)
{
    SourceNode root;
    root.path = path;
    root.isFolder = true;
    root.modified = top.modified;
    Scanner scanner(path, reader, stop, limits, image);
    scanner.fill(root, top.identity);
    // Reached only after a complete scan; if fill() throws, the caller's list is left as it was.
    if (reached)
        *reached = scanner.reached();
    return root;
}

void refuseImageFolder(const std::vector<Identity>& reached, const ImageFolder& image)
{
    if (image.identity.known() && std::binary_search(reached.begin(), reached.end(), image.identity))
        imageInside(image);
}

} // namespace iso
