/*
 * Decides from a command's need flags and the editor's state whether it can run.
 */
#include "Command.h"

Command::Command(const char *actionName, Needs needs) : name(actionName), required(needs) {}

Command::~Command() = default;

bool Command::canRun(Needs required, const CommandState &state)
{
    // Needs share bits, so the whole pattern must match: NeedsDocument (1) masked with
    // NeedsSelection (5) gives 1, not 5.
    const auto needs = [required](Need need) { return (required & need) == need; };
    return (!needs(NeedsDocument) || state.document) && (!needs(NeedsIdleDocument) || state.idle) &&
           (!needs(NeedsSelection) || state.selection) &&
           (!needs(NeedsClipboardImage) || state.clipboardImage) &&
           (!needs(NeedsDocumentFile) || state.documentFile) &&
           (!needs(NeedsFadableStep) || state.fadable);
}
