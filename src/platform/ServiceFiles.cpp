// Files of the local services.
#include "platform/ServiceFiles.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace service_files {

std::optional<std::string> Read(const std::filesystem::path& _file) {
    std::ifstream in(_file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

bool WriteAtomic(const std::filesystem::path& _file, const std::string& _bytes) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    if (ec) return false;
    std::filesystem::path temp = _file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(_bytes.data(), static_cast<std::streamsize>(_bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, _file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

nlohmann::json ReadObject(const std::filesystem::path& _file) {
    const auto text = Read(_file);
    if (!text) return nlohmann::json::object();
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object()) return json;
    std::error_code ec;
    std::filesystem::path aside = _file;
    aside += ".damaged";
    std::filesystem::rename(_file, aside, ec);
    return nlohmann::json::object();
}

}  // namespace service_files
