#include "commands/batch_runner.h"

#include "commands/batch_progress.h"

void InlineBatchRunner::Run(std::size_t count,
                            Step step,
                            Applied applied,
                            Finished finished,
                            Prompter& messages) {
    BatchEnd end = BatchEnd::Done;
    for (std::size_t index = 0; index < count; ++index) {
        applied(index, step(index, messages));
        if (m_progress && !m_progress->Advance(index + 1, count)) {
            end = BatchEnd::Stopped;  // what is done stays done, and the end is told as usual
            break;
        }
    }
    finished(end);
}
