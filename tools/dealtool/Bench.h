// The solver's bench: random deals of a fixed seed, solved in draw one and draw three within a time budget.
#pragma once

#include <string>
#include <vector>

// dealtool bench [--seed N] [--deals N] [--seconds S] [--nodes N] [--threads N] [--first N] [--draw 1|3]
//               [--narrow SHARE] [--csv FILE]
int Bench(const std::vector<std::string>& _args);

// dealtool compare OLD.csv NEW.csv: the answers of two bench runs side by side, per draw mode; fails when
// a deal is won in one and lost in the other, which makes one of the two solvers unsound.
int CompareBenches(const std::vector<std::string>& _args);
