// Packaged assets by path.
#include "engine/ResourceStore.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
ResourceStore* gMain = nullptr;
}

ResourceStore::ResourceStore(std::filesystem::path _root) : mRoot(std::move(_root)) {}

ResourceStore& ResourceStore::Main() {
    if (gMain == nullptr) {
        static ResourceStore fallback(DefaultRoot());
        gMain = &fallback;
    }
    return *gMain;
}

void ResourceStore::SetMain(ResourceStore* _store) {
    gMain = _store;
}

std::filesystem::path ResourceStore::DefaultRoot() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec) / "assets";
    return RootBeside(exe.parent_path());
}

std::filesystem::path ResourceStore::RootBeside(const std::filesystem::path& _binDir) {
    // The build tree keeps the assets beside the binary; an installed tree keeps them in the
    // share folder of the same prefix, wherever that prefix was moved.
    std::error_code ec;
    const auto built = _binDir / "assets";
    if (std::filesystem::is_directory(built, ec)) return built;
    const auto installed = _binDir.parent_path() / "share" / INSTALLED_FOLDER;
    if (std::filesystem::is_directory(installed, ec)) return installed;
    return built;
}

bool ResourceStore::IsSafePath(std::string_view _path) {
    if (_path.empty() || _path.front() == '/') return false;
    size_t start = 0;
    while (start <= _path.size()) {
        const size_t end = std::min(_path.find('/', start), _path.size());
        const std::string_view part = _path.substr(start, end - start);
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ResourceStore::Find(
    std::string_view _path, std::initializer_list<std::string_view> _extensions) const {
    if (!IsSafePath(_path)) return std::nullopt;
    const std::filesystem::path base = mRoot / std::filesystem::path(std::string(_path));
    std::error_code ec;
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (const auto ext : _extensions) {
        std::filesystem::path candidate = base;
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view _path) const {
    const auto file = Find(_path, {".json", ".txt", ".csv", ".bytes"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine
