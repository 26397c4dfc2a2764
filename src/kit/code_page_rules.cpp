#include "kit/code_page_rules.h"

#include <initializer_list>

namespace kit {

NarrowingChecks narrowingChecksFor(unsigned codePage)
{
    // UTF-8, UTF-7, the symbol page, the ISO-2022 pages and the ISCII pages.
    bool plain = codePage == 65001 || codePage == 65000 || codePage == 42 ||
                 (codePage >= 57002 && codePage <= 57011);
    for (const unsigned iso2022 : {50220u, 50221u, 50222u, 50225u, 50227u, 50229u})
        plain = plain || codePage == iso2022;
    if (plain)
        return {false, false};
    return {};
}

unsigned resolvedCodePage(unsigned codePage, unsigned ansiPage, unsigned oemPage)
{
    return codePage == systemAnsiPage ? ansiPage : codePage == systemOemPage ? oemPage : codePage;
}

NarrowingChecks narrowingChecksFor(unsigned codePage, unsigned ansiPage, unsigned oemPage)
{
    return narrowingChecksFor(resolvedCodePage(codePage, ansiPage, oemPage));
}

} // namespace kit
