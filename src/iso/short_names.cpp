#include "iso/short_names.h"

#include "kit/failure.h"

#include <map>
#include <set>
#include <string>

namespace iso {

namespace {

ShortName numbered(const ShortName& wanted, unsigned number)
{
    const std::string suffix = "_" + std::to_string(number);
    if (suffix.size() > isoNameLength)
        throw kit::Failure("more than 10,000,000 names in one folder shorten to " + wanted.name);
    ShortName name = wanted;
    if (name.name.size() + suffix.size() > isoNameLength)
        name.name.resize(isoNameLength - suffix.size());
    name.name += suffix;
    return name;
}

} // namespace

std::vector<ShortName> distinctShortNames(const std::vector<ShortName>& wanted)
{
    // A numbered name must not take a name some other entry wants as it is.
    std::set<ShortName> taken(wanted.begin(), wanted.end());
    std::set<ShortName> given;
    // Where the numbers of each wanted name go on, so that many entries
    // wanting one name do not search from 1 each time.
    std::map<ShortName, unsigned> lastNumber;
    std::vector<ShortName> names;
    names.reserve(wanted.size());
    for (const ShortName& want : wanted) {
        if (!dosDeviceName(want) && given.insert(want).second) {
            names.push_back(want);
            continue;
        }
        unsigned& number = lastNumber[want];
        ShortName name;
        do
            name = numbered(want, ++number);
        while (taken.count(name));
        taken.insert(name);
        given.insert(name);
        names.push_back(name);
    }
    return names;
}

} // namespace iso
