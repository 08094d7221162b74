// Packaged assets by path ("Level/1001", "Data/<md5>", "Sound/se_card00", "Font/...").
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path _root);

    // The store the game uses; set by the application (or the test harness) at start-up.
    static ResourceStore& Main();
    static void SetMain(ResourceStore* _store);
    // The packaged asset folder of the running binary: <bin>/assets in the build tree, or
    // <prefix>/share/cardhaven beside <prefix>/bin in an installed one.
    static std::filesystem::path DefaultRoot();
    static std::filesystem::path RootBeside(const std::filesystem::path& _binDir);
    static constexpr const char* INSTALLED_FOLDER = "cardhaven";

    // A text asset: the file at the path itself, or with one of the text extensions
    // (.json, .txt, .csv, .bytes). Paths that leave the asset folder are refused.
    std::optional<std::string> LoadText(std::string_view _path) const;
    // The file of an asset, trying the path as given and then each extension in turn.
    std::optional<std::filesystem::path> Find(std::string_view _path,
                                              std::initializer_list<std::string_view> _extensions = {}) const;
    bool Exists(std::string_view _path) const { return Find(_path).has_value(); }
    const std::filesystem::path& Root() const { return mRoot; }

    // True for relative paths of plain names joined by '/', with no "." or ".." parts.
    static bool IsSafePath(std::string_view _path);

private:
    std::filesystem::path mRoot;
};

}  // namespace engine
