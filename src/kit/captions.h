#pragma once
// Caption sets: a window's texts in one plain struct template of members of
// one type, with one constant per language of the text form (`const char*`).
// Seen as a list, so a test can check that no caption of a set is missing;
// and applied by one table of the same struct whose members say where each
// text goes, written with designated initialisers in the set's own order.
#include <array>
#include <bit>
#include <concepts>
#include <cstddef>
#include <string>

namespace kit {

template <class Set>
std::array<const char*, sizeof(Set) / sizeof(const char*)> captionList(const Set& set)
{
    static_assert(sizeof(Set) % sizeof(const char*) == 0, "a caption set holds only texts");
    return std::bit_cast<std::array<const char*, sizeof(Set) / sizeof(const char*)>>(set);
}

// Where one caption goes: a form's title or a menu item's caption
// (setCaption), a control's text (setText), or a table cell (setCell). An
// empty one (`{}`) is a text the window uses elsewhere; a target left out of
// the table is a compiler warning (missing initializer).
class CaptionTarget {
public:
    CaptionTarget() = default;
    template <class T>
        requires(!std::same_as<T, CaptionTarget> &&
                 (requires(T& t) { t.setCaption(std::string()); } || requires(T& t) { t.setText(std::string()); }))
    CaptionTarget(T& target) : object_(&target), apply_(&applyTo<T>)
    {
    }
    template <class T>
        requires requires(T& t) { t.setCell(0, 0, std::string()); }
    CaptionTarget(T& grid, int column, int row) : object_(&grid), apply_(&applyToCell<T>), column_(column), row_(row)
    {
    }

    void set(const char* text) const
    {
        if (apply_)
            apply_(*this, text);
    }

private:
    using Apply = void (*)(const CaptionTarget&, const char*);
    template <class T>
    static void applyTo(const CaptionTarget& where, const char* text)
    {
        T& target = *static_cast<T*>(where.object_);
        if constexpr (requires { target.setCaption(std::string()); })
            target.setCaption(text);
        else
            target.setText(text);
    }
    template <class T>
    static void applyToCell(const CaptionTarget& where, const char* text)
    {
        static_cast<T*>(where.object_)->setCell(where.column_, where.row_, text);
    }

    void* object_ = nullptr;
    Apply apply_ = nullptr;
    int column_ = 0;
    int row_ = 0;
};

// Gives every caption of the set to its target, in the set's order.
template <template <class> class Set>
void applyCaptions(const Set<const char*>& texts, const Set<CaptionTarget>& targets)
{
    constexpr std::size_t count = sizeof(Set<const char*>) / sizeof(const char*);
    static_assert(sizeof(Set<CaptionTarget>) == count * sizeof(CaptionTarget), "one target for each caption");
    const std::array<const char*, count> list = captionList(texts);
    const auto where = std::bit_cast<std::array<CaptionTarget, count>>(targets);
    for (std::size_t i = 0; i < count; ++i)
        where[i].set(list[i]);
}

} // namespace kit
