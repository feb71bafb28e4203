#pragma once

#include "Command.h"
#include "CommandContext.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

class OperationType;
class QAction;

// The document commands of the main window. Each is bound to the action of its name, runs with
// the context of the moment it is triggered, and is enabled exactly when it can run.
class CommandRegistry : public QObject
{
    Q_OBJECT
public:
    using ContextSource = std::function<CommandContext()>;

    // Actions are looked up among the children of `actionOwner`.
    CommandRegistry(QObject *actionOwner, ContextSource contextSource, QObject *parent = nullptr);
    ~CommandRegistry() override;

    // Binds `command` to its action; the action starts disabled until the first state arrives.
    void add(std::unique_ptr<Command> command);
    // Every command of the editor, the image operations' among them.
    void addBuiltins();
    // A command for every image operation that names a menu: run at once without parameters,
    // through a form of them with. An operation whose action the form lacks gets one at the end
    // of its menu.
    void addOperations();
    // An action whose slot runs it elsewhere, enabled by the same rules as a command's.
    void follow(const char *actionName, Command::Needs needs);

    void updateStates(const CommandState &state);
    const CommandState &state() const { return current; }
    // The command bound to the action named `actionName`, or null.
    Command *command(const char *actionName) const;

private:
    struct Entry
    {
        std::unique_ptr<Command> command;
        QAction *action;
    };
    struct Follower
    {
        Command::Needs needs;
        QAction *action;
    };
    QAction *findAction(const char *actionName) const;
    void offer(const OperationType &type);

    void trigger(Command *command);

    QObject *owner;
    ContextSource contextSource;
    std::vector<Entry> entries;
    std::vector<Follower> followers;
    CommandState current;
};
