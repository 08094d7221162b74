// The libFuzzer driver of one target; FUZZ_TARGET names its entry in fuzz::Targets().
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/FuzzEntries.h"

namespace {

void (*gRun)(std::string_view) = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp(FUZZ_ASSET_DIR);
    for (const auto& target : fuzz::Targets()) {
        if (std::strcmp(target.name, FUZZ_TARGET) == 0) gRun = target.run;
    }
    if (gRun == nullptr) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* _data, size_t _size) {
    gRun(std::string_view(reinterpret_cast<const char*>(_data), _size));
    return 0;
}
