// The entry of every fuzz target: one parser of outside input each, with the checks that must hold.
//
// The same entries run under libFuzzer (fuzz/Driver.cpp) and over the seed corpora in the normal test
// suite. A broken check throws Finding; anything the parser rightly refuses is caught inside.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace fuzz {

class Finding : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Once per process: the packaged settings and tables from _assets, and a preference store in memory.
void SetUp(const std::filesystem::path& _assets);

void CsvTable(std::string_view _data);
void ItemString(std::string_view _data);
void BigNumber(std::string_view _data);
void DealFile(std::string_view _data);
// First byte: the module; second byte: bit 0 set wraps the rest in a good envelope, else the rest is
// the envelope text itself. The result is enciphered and opened as the module's stored record.
void SaveRecordText(std::string_view _data);

// A cloud bundle: taken whole or not at all, and the modules read whatever it left.
void CloudBundle(std::string_view _data);

struct Target {
    const char* name;  // the folder fuzz/<name>/ with its corpus, and the program fuzz_<name>
    void (*run)(std::string_view);
};
const std::vector<Target>& Targets();

}  // namespace fuzz
