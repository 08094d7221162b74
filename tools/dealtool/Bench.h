// The solver's bench: random deals of a fixed seed, solved in draw one and draw three within a time budget.
#pragma once

#include <string>
#include <vector>

// dealtool bench [--seed N] [--deals N] [--seconds S] [--threads N] [--csv FILE]
int Bench(const std::vector<std::string>& _args);
