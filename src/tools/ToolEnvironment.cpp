/*
 * Defines the virtual destructor, so environments can be deleted through the base.
 */
#include "ToolEnvironment.h"

ToolEnvironment::~ToolEnvironment() = default;
