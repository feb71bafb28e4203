#pragma once

#include <QFlags>

class CommandContext;

// What the editor knows when it decides which commands can run.
struct CommandState
{
    bool document = false;
    // The active document has no long work running on it.
    bool idle = false;
    bool selection = false;
    bool clipboardImage = false;
    // The active document has a file it was opened from or saved as.
    bool documentFile = false;
    // The active document's last step can be faded.
    bool fadable = false;
};

// One menu or toolbar command: the action it serves (by object name), when it can run, and what
// it does to the document it is given.
class Command
{
public:
    enum Need
    {
        NeedsDocument = 0x1,
        // A document that no long work is busy with.
        NeedsIdleDocument = 0x2 | NeedsDocument,
        NeedsSelection = 0x4 | NeedsDocument,
        NeedsClipboardImage = 0x8,
        NeedsDocumentFile = 0x10 | NeedsIdleDocument,
        NeedsFadableStep = 0x20 | NeedsIdleDocument,
    };
    Q_DECLARE_FLAGS(Needs, Need)

    Command(const char *actionName, Needs needs);
    virtual ~Command();

    const char *actionName() const { return name; }
    Needs needs() const { return required; }
    bool canRun(const CommandState &state) const { return canRun(required, state); }
    static bool canRun(Needs needs, const CommandState &state);

    // Runs only when canRun() held for the state the context was made in.
    virtual void run(const CommandContext &context) = 0;

private:
    const char *name;
    Needs required;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(Command::Needs)
