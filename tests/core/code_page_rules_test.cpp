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

} // namespace
