#pragma once

#include "Command.h"

#include <functional>
#include <memory>

// The commands that open the editor's own windows and services rather than change a document;
// each maker lives in a file of its own named after it (batchCommand in BatchCommand.cpp).
namespace WindowCommands {
std::unique_ptr<Command> batchCommand();
std::unique_ptr<Command> informationCommand();
std::unique_ptr<Command> newDocumentCommand();
std::unique_ptr<Command> printCommand();
std::unique_ptr<Command> setWallpaperCommand();
// `applied` runs after the user accepted the changed settings.
std::unique_ptr<Command> optionsCommand(std::function<void()> applied);
} // namespace WindowCommands
