#include "kit/code_page_rules.h"

#include <gtest/gtest.h>

namespace {

// The system fails a conversion into these code pages outright when the
// checks are asked for, so none may be.
TEST(NarrowingChecks, NoneForThePagesThatRejectThem)
{
    for (const unsigned page : {65001u, 65000u, 42u, 50220u, 50221u, 50222u, 50225u, 50227u, 50229u, 57002u,
                                57011u}) {
        const kit::NarrowingChecks checks = kit::narrowingChecksFor(page);
        EXPECT_FALSE(checks.noBestFit) << page;
        EXPECT_FALSE(checks.reportsDefault) << page;
    }
}

// Everywhere else both are asked, so no look-alike ever stands in.
TEST(NarrowingChecks, BothForTheSingleAndDoubleBytePages)
{
    for (const unsigned page : {1252u, 1250u, 437u, 850u, 932u, 936u, 949u, 950u, 57001u, 57012u, 50223u}) {
        const kit::NarrowingChecks checks = kit::narrowingChecksFor(page);
        EXPECT_TRUE(checks.noBestFit) << page;
        EXPECT_TRUE(checks.reportsDefault) << page;
    }
}

// The system's own names for its pages are resolved to the pages they
// stand for: on Windows set to "Use Unicode UTF-8" both are 65001, and a
// conversion asking the checks there would fail for every path.
struct ResolvedCase {
    unsigned asked, ansi, oem;
    unsigned resolved;
    bool checks;
};

TEST(NarrowingChecks, TheSystemsPagesAreResolvedBeforeTheChecksAreChosen)
{
    for (const ResolvedCase& c : {ResolvedCase{kit::systemAnsiPage, 65001, 437, 65001, false},
                                  ResolvedCase{kit::systemAnsiPage, 1252, 65001, 1252, true},
                                  ResolvedCase{kit::systemOemPage, 1252, 65001, 65001, false},
                                  ResolvedCase{kit::systemOemPage, 65001, 850, 850, true},
                                  ResolvedCase{kit::systemAnsiPage, 932, 932, 932, true},
                                  ResolvedCase{65001, 1252, 437, 65001, false},
                                  ResolvedCase{1250, 65001, 65001, 1250, true}}) {
        EXPECT_EQ(kit::resolvedCodePage(c.asked, c.ansi, c.oem), c.resolved) << c.asked << " " << c.ansi;
        const kit::NarrowingChecks checks = kit::narrowingChecksFor(c.asked, c.ansi, c.oem);
        EXPECT_EQ(checks.noBestFit, c.checks) << c.asked << " " << c.ansi << " " << c.oem;
        EXPECT_EQ(checks.reportsDefault, c.checks) << c.asked << " " << c.ansi << " " << c.oem;
    }
}

} // namespace
