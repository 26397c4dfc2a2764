/*
 * Fills the value cells from the composition, then lets a fixed run of rules put markers over some
 * of them. Finish starts enabled and is only ever switched off here, so a later rule cannot bring
 * it back.
 */
#include "create/review_rules.h"

namespace qlby {

ReviewValues reviewValues(const ProjectSettings& s, bool enterCoversBackground)
{
    ReviewValues v;
    v.row[1] = s.BackgroundPath;
    v.row[2] = s.EnterPath;
    v.row[3] = s.IconPath;
    v.row[4] = s.CDRootPath;
    v.row[6] = std::to_string(s.EnterX);
    v.row[7] = std::to_string(s.EnterY);
    v.row[8] = s.WelcomeKind;
    v.row[9] = s.DelayText;
    v.row[10] = s.StartsFD;

    // The rules in their order; a later one overwrites an earlier one's cell.
    const std::string& kind = s.WelcomeKind;
    const bool none = kind == "none";
    const bool time = kind == "time";
    // An unknown or empty kind counts as click too, so exactly one of the three flags is true.
    const bool click = !none && !time;
    if (none)
        for (int r : {1, 2, 6, 7, 9})
            v.row[static_cast<std::size_t>(r)] = markerNotUsed;
    if (time)
        for (int r : {2, 6, 7})
            v.row[static_cast<std::size_t>(r)] = markerNotUsed;
    if (time && s.BackgroundPath.empty()) {
        v.row[1] = markerMissing;
        v.finishEnabled = false;
    }
    if (click)
        v.row[9] = markerNotUsed;
    // An empty background path is accepted only when the enter picture hides the whole background.
    if (click && s.BackgroundPath.empty() && enterCoversBackground)
        v.row[1] = markerNotUsed;
    if (click && s.BackgroundPath.empty() && !enterCoversBackground) {
        v.row[1] = markerMissing;
        v.finishEnabled = false;
    }
    if (click && s.EnterPath.empty()) {
        v.row[2] = markerMissing;
        v.finishEnabled = false;
    }
    if (s.IconPath.empty())
        v.row[3] = markerOwnIcon;
    if (s.StartsFD.empty())
        v.row[10] = markerCDRoot;
    // With "none" and "-" nothing is shown or started, so Finish is barred; with a welcome only
    // the cell changes.
    if (s.StartsFD == "-" && none) {
        v.row[10] = markerDoesNothing;
        v.finishEnabled = false;
    }
    if (s.StartsFD == "-" && !none)
        v.row[10] = markerJustWelcome;
    return v;
}

} // namespace qlby
