#pragma once
// Which checks a conversion from UTF-16 into a code page may ask for. The
// system rejects the no-best-fit flag and the used-default report for
// UTF-8, UTF-7 and some stateful code pages, and a conversion that asks for
// them there fails for every text, plain ASCII too. Where they cannot be
// asked, a round trip back to UTF-16 tells whether the text came through.
namespace kit {

struct NarrowingChecks {
    bool noBestFit = true;      // no look-alike substitutes
    bool reportsDefault = true; // tells when a character had no form at all
};

NarrowingChecks narrowingChecksFor(unsigned codePage);

// The system's names for its own pages (CP_ACP and CP_OEMCP), which stand
// for whatever page the system uses: UTF-8 where Windows is set to "Use
// Unicode UTF-8", so the checks go by the page they stand for.
inline constexpr unsigned systemAnsiPage = 0;
inline constexpr unsigned systemOemPage = 1;
// The page a conversion really uses, given the system's ANSI and OEM pages.
unsigned resolvedCodePage(unsigned codePage, unsigned ansiPage, unsigned oemPage);
// The checks for a conversion into that page.
NarrowingChecks narrowingChecksFor(unsigned codePage, unsigned ansiPage, unsigned oemPage);

} // namespace kit
