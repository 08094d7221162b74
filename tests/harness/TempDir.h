// A fresh folder for one test, removed again when the test ends.
#pragma once

#include <filesystem>

namespace testing_support {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::filesystem::path operator/(const std::filesystem::path& _name) const { return mPath / _name; }

private:
    std::filesystem::path mPath;
};

}  // namespace testing_support
