#pragma once
// Source trees for tests, written as nested calls: folder(u"a", {file(u"b")}).
// Paths are the names joined with '/', in UTF-8.
#include "iso/name_codec.h"
#include "iso/source_tree.h"

#include <string>
#include <vector>

namespace isotest {

inline iso::SourceNode file(std::u16string name, std::uint64_t size = 1)
{
    iso::SourceNode node;
    node.name = std::move(name);
    node.size = size;
    node.modified = 1234567890;
    return node;
}

inline iso::SourceNode folder(std::u16string name, std::vector<iso::SourceNode> children)
{
    iso::SourceNode node;
    node.name = std::move(name);
    node.isFolder = true;
    node.modified = 1234567890;
    node.children = std::move(children);
    return node;
}

// Gives every node its path below `path`.
inline void setPaths(iso::SourceNode& node, const std::string& path)
{
    node.path = path;
    for (iso::SourceNode& child : node.children)
        setPaths(child, path + "/" + iso::utf16ToUtf8Lossy(child.name));
}

inline iso::SourceNode root(std::vector<iso::SourceNode> children)
{
    iso::SourceNode top = folder(u"", std::move(children));
    setPaths(top, "cd");
    return top;
}

} // namespace isotest
