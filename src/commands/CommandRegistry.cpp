/*
 * Ties commands to the QActions found by object name under one owner, and keeps those actions
 * enabled to match the editor's state. Binding comes first: add() and follow() need the action to
 * exist, so offer() makes a missing one beforehand. updateStates() then refreshes the bound
 * actions, and a triggered action goes through trigger(), which checks again before the command
 * runs.
 */
#include "CommandRegistry.h"

#include "BuiltinCommands.h"
#include "OperationCommand.h"
#include "OperationDialogCommand.h"
#include "OperationRegistry.h"
#include "PaintWidget.h"

#include <QAction>
#include <QWidget>
#include <QtDebug>

#include <cstring>

CommandRegistry::CommandRegistry(QObject *actionOwner, ContextSource source, QObject *parent)
    : QObject(parent), owner(actionOwner), contextSource(std::move(source))
{
}

CommandRegistry::~CommandRegistry() = default;

QAction *CommandRegistry::findAction(const char *actionName) const
{
    auto *action = owner->findChild<QAction *>(QLatin1String(actionName));
    if (!action)
        qWarning("No action %s for its command", actionName);
    return action;
}

void CommandRegistry::follow(const char *actionName, Command::Needs needs)
{
    if (QAction *action = findAction(actionName)) {
        followers.push_back({needs, action});
        action->setEnabled(Command::canRun(needs, current));
    }
}

void CommandRegistry::add(std::unique_ptr<Command> command)
{
    QAction *action = findAction(command->actionName());
    if (!action)
        return;
    // The connection keeps a plain pointer because the unique_ptr moves into the entries below;
    // the command itself stays at its address when the vector grows.
    Command *bound = command.get();
    connect(action, &QAction::triggered, this, [this, bound] { trigger(bound); });
    action->setEnabled(bound->canRun(current));
    entries.push_back({std::move(command), action});
}

void CommandRegistry::addBuiltins()
{
    BuiltinCommands::addAll(*this);
    addOperations();
}

void CommandRegistry::addOperations()
{
    for (const OperationType &type : OperationRegistry::all()) {
        if (type.menu.isEmpty())
            continue;
        // Must come before add(), which drops a command whose action it cannot find.
        offer(type);
        if (type.parameters.empty())
            add(std::make_unique<OperationCommand>(type));
        else
            add(std::make_unique<OperationDialogCommand>(type));
    }
}

void CommandRegistry::offer(const OperationType &type)
{
    const QString name = type.action();
    if (owner->findChild<QAction *>(name))
        return;
    auto *place = owner->findChild<QWidget *>(type.menu);
    if (!place) {
        qWarning("No menu %s for the operation %s", qPrintable(type.menu), qPrintable(type.id));
        return;
    }
    auto *action =
        new QAction(type.label() + QLatin1String(type.parameters.empty() ? "" : "..."), owner);
    // With the owner as parent, this name is what lets findAction() find the new action in add().
    action->setObjectName(name);
    place->addAction(action);
}

void CommandRegistry::updateStates(const CommandState &state)
{
    current = state;
    for (const Entry &entry : entries)
        entry.action->setEnabled(entry.command->canRun(state));
    for (const Follower &follower : followers)
        follower.action->setEnabled(Command::canRun(follower.needs, state));
}

Command *CommandRegistry::command(const char *actionName) const
{
    // Names are compared by content, since equal names may lie at different addresses; of two
    // commands with one name, the first added is returned.
    for (const Entry &entry : entries)
        if (std::strcmp(entry.command->actionName(), actionName) == 0)
            return entry.command.get();
    return nullptr;
}

void CommandRegistry::trigger(Command *command)
{
    // A shortcut can still fire in the moment between a change and the state that follows it.
    const CommandContext context = contextSource();
    // Only the document and its idleness are read afresh; the selection, clipboard, file and fade
    // flags are those of the last updateStates().
    CommandState now = current;
    now.document = context.canvas != nullptr;
    now.idle = context.canvas && !context.canvas->isBusy();
    if (command->canRun(now))
        command->run(context);
}
