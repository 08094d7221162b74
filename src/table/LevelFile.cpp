// The packaged deal files.
#include "table/LevelFile.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "engine/Errors.h"
#include "engine/ResourceStore.h"

Level::Data LevelFile::Load(int64_t _id) {
    const std::string path = fmt::format("Level/{}", _id);
    const auto text = engine::ResourceStore::Main().LoadText(path);
    Level::Data data;
    data.Clear();
    if (!text) return data;
    try {
        data = Level::FromJson(*text);
    } catch (const std::invalid_argument& error) {
        engine::FailPackagedData(path, 0, error.what());
    }
    if (const auto problem = Level::CheckDeal(data); !problem.empty())
        engine::FailPackagedData(path, 0, problem);
    return data;
}

void LevelFile::Save(int64_t _id, const Level::Data& _data) {
    const auto folder = engine::ResourceStore::Main().Root() / "Level";
    std::filesystem::create_directories(folder);
    Level::Save(folder / fmt::format("{}.txt", _id), _data);
}
