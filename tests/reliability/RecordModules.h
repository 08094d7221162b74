// The saved modules (progress/SavedModules.h) as the reliability tests drive them: forgotten, used
// and moved away from their start.
#pragma once

#include <string>

#include "progress/SavedModules.h"

// Forgets every module's state and table, as a new start of the game does.
void ForgetAllModules();
// Uses every saved module in their order.
void UseAllModules();
// Moves every module away from its start state through its own operations, and saves each.
void MakeProgressInEveryModule();

// The salt a record under store key _key is enciphered with, as the record layer builds it.
std::string RecordSalt(const std::string& _key);
