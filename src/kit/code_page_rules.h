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

} // namespace kit
