/*
 * Defines the destructor, the one member that is not pure virtual.
 */
#include "ToolProgram.h"

ToolProgram::~ToolProgram() = default;
