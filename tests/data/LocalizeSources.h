// The localization sources joined as the build joins them, and the text ids that code and tables name.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace localize_sources {

// assets/localize/*.csv in file-name order, joined by line breaks.
std::string JoinedTable();

// An id some code or table names, and where.
struct UsedId {
    int32_t id;
    std::string where;
};
// The ids of src/data/TextId.h (runs NAME_FIRST..NAME_LAST expanded), ids written as numbers in
// Localize::Get / Localize::Format calls anywhere under src/, and the text-id columns of the
// packaged tables under assets/tables/.
std::vector<UsedId> UsedIds();

}  // namespace localize_sources
