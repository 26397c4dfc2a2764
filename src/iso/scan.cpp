#include "iso/scan.h"

#include "kit/failure.h"

#include <algorithm>

namespace iso {

namespace {

class Scanner {
public:
    Scanner(FolderReader& reader, const NameCodec& codec) : reader_(reader), codec_(codec) {}

    void fill(SourceNode& folder, const Identity& identity)
    {
        if (identity.known()) {
            if (std::find(ancestors_.begin(), ancestors_.end(), identity) != ancestors_.end())
                throw kit::Failure(folder.path + ": the folder holds itself through a link");
            ancestors_.push_back(identity);
        }
        for (const Listed& entry : reader_.list(folder.path)) {
            SourceNode child;
            child.path = reader_.join(folder.path, entry.name);
            const auto name = codec_.toUcs2(entry.name);
            if (!name)
                throw kit::Failure(child.path + ": the name is not valid " + std::string(codec_.name()));
            child.name = *name;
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
            if (child.isFolder)
                fill(child, s.identity);
            folder.children.push_back(std::move(child));
        }
        if (identity.known())
            ancestors_.pop_back();
    }

private:
    FolderReader& reader_;
    const NameCodec& codec_;
    std::vector<Identity> ancestors_;
};

} // namespace

SourceNode scanFolder(const std::string& path, const Status& top, FolderReader& reader, const NameCodec& codec)
{
    SourceNode root;
    root.path = path;
    root.isFolder = true;
    root.modified = top.modified;
    Scanner(reader, codec).fill(root, top.identity);
    return root;
}

} // namespace iso
