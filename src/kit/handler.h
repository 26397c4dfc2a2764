#pragma once
// kit::Handler<R(Args...)>: a handler of an event, any callable of that
// signature or none, used like std::function. The difference is in the
// program's size: std::function makes a routine of its own for every lambda
// to copy and destroy it. A Handler keeps a callable that copies as plain
// bytes and fits in two pointers (a lambda holding `this`, or two
// references) inside itself, copied as bytes and destroyed by nothing; only
// other callables are kept on the heap, with a copy and a destroy routine
// of their type.
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace kit {

template <class Signature>
class Handler;

template <class R, class... Args>
class Handler<R(Args...)> {
    struct Storage {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
    };
    using Call = R (*)(Storage&, Args&&...);
    struct Kind {
        void (*copy)(Storage& to, const Storage& from);
        void (*destroy)(Storage& storage) noexcept;
    };

    template <class F>
    static constexpr bool inPlace = sizeof(F) <= sizeof(Storage) && alignof(F) <= alignof(Storage) &&
                                    std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

    template <class F>
    static F& held(Storage& storage) noexcept
    {
        if constexpr (inPlace<F>)
            return *std::launder(reinterpret_cast<F*>(storage.bytes));
        else
            return **std::launder(reinterpret_cast<F**>(storage.bytes));
    }

    template <class F>
    static R call(Storage& storage, Args&&... args)
    {
        return std::invoke(held<F>(storage), std::forward<Args>(args)...);
    }

    template <class F>
    static constexpr Kind onHeap{
        [](Storage& to, const Storage& from) {
            ::new (static_cast<void*>(to.bytes)) F*(new F(held<F>(const_cast<Storage&>(from))));
        },
        [](Storage& storage) noexcept { delete &held<F>(storage); }};

    template <class F>
    static bool empty(const F& f) noexcept
    {
        if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
            return f == nullptr;
        else if constexpr (std::is_same_v<F, std::function<R(Args...)>>)
            return !f;
        else
            return false;
    }

public:
    Handler() noexcept = default;
    Handler(std::nullptr_t) noexcept {}

    template <class F, class Held = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Held, Handler> && std::is_invocable_r_v<R, Held&, Args...>>>
    Handler(F&& f)
    {
        if (empty(f))
            return;
        if constexpr (inPlace<Held>) {
            ::new (static_cast<void*>(storage_.bytes)) Held(std::forward<F>(f));
        } else {
            ::new (static_cast<void*>(storage_.bytes)) Held*(new Held(std::forward<F>(f)));
            kind_ = &onHeap<Held>;
        }
        call_ = &call<Held>;
    }

    Handler(const Handler& other) : call_(other.call_), kind_(other.kind_)
    {
        if (kind_)
            kind_->copy(storage_, other.storage_);
        else if (call_)
            std::memcpy(storage_.bytes, other.storage_.bytes, sizeof storage_.bytes);
    }

    Handler(Handler&& other) noexcept { take(other); }

    Handler& operator=(const Handler& other)
    {
        Handler copy(other);
        reset();
        take(copy);
        return *this;
    }

    Handler& operator=(Handler&& other) noexcept
    {
        if (this != &other) {
            reset();
            take(other);
        }
        return *this;
    }

    ~Handler() { reset(); }

    explicit operator bool() const noexcept { return call_ != nullptr; }

    // Calling no handler is a fault of the program, as with std::function.
    R operator()(Args... args) const
    {
        if (!call_)
            throw std::bad_function_call();
        return call_(storage_, std::forward<Args>(args)...);
    }

private:
    void reset() noexcept
    {
        if (kind_)
            kind_->destroy(storage_);
        call_ = nullptr;
        kind_ = nullptr;
    }

    // Moves the other's callable into this empty handler.
    void take(Handler& other) noexcept
    {
        call_ = other.call_;
        kind_ = other.kind_;
        if (call_)
            std::memcpy(storage_.bytes, other.storage_.bytes, sizeof storage_.bytes);
        other.call_ = nullptr;
        other.kind_ = nullptr;
    }

    Call call_ = nullptr;
    const Kind* kind_ = nullptr; // null: none, or a callable kept in place
    mutable Storage storage_;
};

template <class R, class... Args>
bool operator==(const Handler<R(Args...)>& handler, std::nullptr_t) noexcept
{
    return !handler;
}

} // namespace kit
