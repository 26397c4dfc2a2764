#include "kit/handler.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using kit::Handler;

// Counts its live copies; too big to be kept in place, and not a plain byte copy.
struct Counted {
    static inline int live = 0;
    std::string text;
    int* calls;
    Counted(std::string t, int* c) : text(std::move(t)), calls(c) { ++live; }
    Counted(const Counted& other) : text(other.text), calls(other.calls) { ++live; }
    ~Counted() { --live; }
    std::string operator()(const std::string& suffix)
    {
        ++*calls;
        return text + suffix;
    }
    void operator()() { ++*calls; }
};

TEST(Handler, EmptyHandlersAreFalseAndThrowWhenCalled)
{
    void (*noFunction)() = nullptr;
    const std::function<void()> noStdFunction;
    const Handler<void()> cases[] = {Handler<void()>(), Handler<void()>(nullptr), Handler<void()>(noFunction),
                                     Handler<void()>(noStdFunction)};
    for (const Handler<void()>& h : cases) {
        EXPECT_FALSE(h);
        EXPECT_TRUE(h == nullptr);
        EXPECT_THROW(h(), std::bad_function_call);
    }
}

TEST(Handler, CallableKeptInPlaceIsCalledThroughCopiesAndMoves)
{
    int a = 0, b = 0;
    Handler<void(int)> h = [&a, &b](int n) {
        a += n;
        b += 1;
    };
    ASSERT_TRUE(h);
    h(5);
    Handler<void(int)> copy = h;
    copy(7);
    Handler<void(int)> moved = std::move(h);
    EXPECT_FALSE(h);
    moved(1);
    EXPECT_EQ(a, 13);
    EXPECT_EQ(b, 3);
}

TEST(Handler, ArgumentsAndResultPassThrough)
{
    // A reference parameter reaches the callable as the caller's object.
    const std::string text = "x";
    const std::string* seen = nullptr;
    Handler<int(const std::string&, int)> h = [&seen](const std::string& s, int n) {
        seen = &s;
        return static_cast<int>(s.size()) * n;
    };
    EXPECT_EQ(h(text, 21), 21);
    EXPECT_EQ(seen, &text);
}

TEST(Handler, CallableOnTheHeapIsCopiedAndDestroyedWithItsHandler)
{
    int calls = 0;
    {
        Handler<std::string(const std::string&)> h = Counted("ab", &calls);
        EXPECT_EQ(Counted::live, 1);
        Handler<std::string(const std::string&)> copy = h;
        EXPECT_EQ(Counted::live, 2);
        EXPECT_EQ(copy("c"), "abc");
        Handler<std::string(const std::string&)> moved = std::move(copy);
        EXPECT_EQ(Counted::live, 2);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved("d"), "abd");
        h = nullptr;
        EXPECT_EQ(Counted::live, 1);
        EXPECT_FALSE(h);
        h = moved;
        EXPECT_EQ(Counted::live, 2);
        moved = h; // a copy over a live one frees the old
        EXPECT_EQ(Counted::live, 2);
        EXPECT_EQ(h("e"), "abe");
    }
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(calls, 3);
}

TEST(Handler, StateOfAMutableCallableStaysWithItsHandler)
{
    // Kept in place (one int) and on the heap (a string): a copy starts from
    // the state at the copy and goes on by itself.
    Handler<int()> small = [n = 0]() mutable { return ++n; };
    Handler<std::string()> large = [s = std::string()]() mutable { return s += "a"; };
    EXPECT_EQ(small(), 1);
    EXPECT_EQ(large(), "a");
    Handler<int()> smallCopy = small;
    Handler<std::string()> largeCopy = large;
    EXPECT_EQ(small(), 2);
    EXPECT_EQ(large(), "aa");
    EXPECT_EQ(smallCopy(), 2);
    EXPECT_EQ(largeCopy(), "aa");
    EXPECT_EQ(smallCopy(), 3);
    EXPECT_EQ(small(), 3);
}

TEST(Handler, ReassignedHandlerCallsOnlyTheNewCallable)
{
    int first = 0, second = 0;
    Handler<void()> h = [&first] { ++first; };
    h = [&second] { ++second; };
    h();
    h = Counted("", &second); // from in place to the heap
    EXPECT_EQ(Counted::live, 1);
    h = [&first] { ++first; }; // and back
    EXPECT_EQ(Counted::live, 0);
    h();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

} // namespace
