#pragma once
// What the copy batch of this run's last Finish did, as the editor knows it:
// the disc image is made only from a folder whose copies are complete.
namespace qlby {

enum class FinishCopies {
    notRun,    // no Finish in this run yet
    running,   // the batch has not ended
    failed,    // the batch ended and a copy failed
    succeeded, // the batch ended and every copy succeeded
};

} // namespace qlby
