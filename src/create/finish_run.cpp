#include "create/finish_run.h"

#include "kit/application.h"
#include "kit/code_page.h"
#include "kit/file.h"
#include "kit/form.h"
#include "kit/system_libraries.h"

#include <algorithm>
#include <utility>

namespace qlby {

FinishRun::FinishRun(kit::Form& editor, FinishCopies& lastFinish, ProjectSettings& settings)
    : editor_(editor), lastFinish_(lastFinish), settings_(settings), watch_(editor)
{
}

void FinishRun::notStarted()
{
    lastFinish_ = FinishCopies::failed;
}

bool FinishRun::start(Batch batch)
{
    batch_ = std::move(batch);
    chosen_ = {settings_.IconPath, settings_.BackgroundPath, settings_.EnterPath};
    kit::ShellStart started;
    try {
        started = kit::shellStart(editor_.application().handle(), batch_.path, batch_.parameters);
    } catch (const kit::Failure&) {
        started = {}; // the shell itself is missing
    }
    if (!started.started) {
        lastFinish_ = FinishCopies::failed;
        return false;
    }
    if (!started.process) {
        // Started, but its end cannot be learnt: the folder is not known complete.
        lastFinish_ = FinishCopies::failed;
        return true;
    }
    lastFinish_ = FinishCopies::running;
    watch_.watch(std::move(started.process), [this](unsigned long code) { ended(code); });
    return true;
}

void FinishRun::ended(unsigned long exitCode)
{
    const CopyOutcome outcome = copyOutcome(batch_.plan, exitCode);
    // The files set aside that the batch kept, as the composition can name them.
    std::array<std::string, copyCount> asides;
    for (std::size_t i = 0; i < copyCount; ++i)
        if (batch_.plan.setAside[i] && outcome.notMade[i] && kit::pathExists(batch_.asides[i]))
            asides[i] = kit::ansiPathOf(batch_.asides[i]).value_or("");
    const ChosenFiles after =
        filesAfterBatch(chosen_, batch_.choice, batch_.plan, outcome, batch_.cdRootPath, asides);
    // A file chosen anew while the batch ran stays as chosen.
    for (const auto& [field, before, now] : {std::tuple{&settings_.IconPath, &chosen_.icon, &after.icon},
                                             std::tuple{&settings_.BackgroundPath, &chosen_.background, &after.background},
                                             std::tuple{&settings_.EnterPath, &chosen_.enter, &after.enter}})
        if (*field == *before)
            *field = *now;
    // Files kept by an earlier batch and copied by this one are not needed now.
    for (std::size_t i = 0; i < copyCount; ++i) {
        if (!batch_.plan.copy[i] || outcome.notMade[i])
            continue;
        const std::string source = i == 0 ? chosen_.icon : i == 1 ? chosen_.background : i == 2 ? chosen_.enter : "";
        const auto keptSource = std::find_if(kept_.begin(), kept_.end(), [&](const std::wstring& file) {
            return kit::ansiPathOf(file).value_or("") == source;
        });
        if (!source.empty() && keptSource != kept_.end()) {
            kit::deleteFile(*keptSource);
            kept_.erase(keptSource);
        }
    }
    for (std::size_t i = 0; i < copyCount; ++i)
        if (!asides[i].empty())
            kept_.push_back(batch_.asides[i]);
    lastFinish_ = outcome.complete() && !batch_.stepFailed ? FinishCopies::succeeded : FinishCopies::failed;
    if (outcome.complete())
        return;
    const std::array<std::string_view, copyCount> inRoot{iconInRoot, backgroundInRoot, enterInRoot, programInRoot};
    std::vector<NotMade> notMade;
    for (std::size_t i = 0; i < copyCount; ++i)
        if (outcome.notMade[i])
            notMade.push_back({batch_.cdRootPath + std::string(inRoot[i]),
                               asides[i].empty() ? std::string() : kit::ansiApproximation(batch_.asides[i])});
    editor_.application().messageBox(copiesFailedMessage(notMade));
}

} // namespace qlby
