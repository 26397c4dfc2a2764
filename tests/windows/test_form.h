#pragma once
// A plain form for testing the kit, with a creation handler chosen per test.
#include "kit/application.h"
#include "kit/form.h"

#include <functional>
#include <utility>

struct TestForm : kit::Form {
    // The creation handler that the next TestForm gets.
    static inline std::function<void(TestForm&)> nextCreate;
    static inline kit::FormLayout nextLayout{320, 200, kit::Border::single, true, false, RGB(10, 120, 200), "Test form", true};

    explicit TestForm(kit::Application& application) : kit::Form(application, nextLayout)
    {
        onCreate = [this, handler = std::exchange(nextCreate, {})] {
            if (handler)
                handler(*this);
        };
    }
};

// Each test starts with a fresh application object of the program's title.
struct KitTest : testing::Test {
    kit::Application application;
    KitTest()
    {
        application.setTitle("CD-Quillbay");
        TestForm::nextLayout = {320, 200, kit::Border::single, true, false, RGB(10, 120, 200), "Test form", true};
    }
};
