#pragma once
// How the names of the file system become UCS-2. On Windows the program's
// text is Windows-1252 (the platform layer converts at the system's wide
// functions); Linux gives UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace iso {

class NameCodec {
public:
    virtual ~NameCodec() = default;
    // The name's UCS-2 code units; nothing when some byte sequence stands for
    // no character that UCS-2 has.
    virtual std::optional<std::u16string> toUcs2(std::string_view bytes) const = 0;
    // The encoding's name, for messages.
    virtual const char* name() const = 0;
};

// The five bytes that Windows-1252 leaves undefined stand for nothing.
class Windows1252Codec final : public NameCodec {
public:
    std::optional<std::u16string> toUcs2(std::string_view bytes) const override;
    const char* name() const override { return "Windows-1252"; }
};

// The Windows-1252 bytes of UCS-2 text; nothing when a character has none.
std::optional<std::string> toWindows1252(std::u16string_view units);

// Strict: no overlong forms, no surrogates, nothing above U+FFFF.
class Utf8Codec final : public NameCodec {
public:
    std::optional<std::u16string> toUcs2(std::string_view bytes) const override;
    const char* name() const override { return "UTF-8"; }
};

} // namespace iso
