// The packaged font list and the font in use.
#include "data/FontMgr.h"

#include <cstdint>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/ResourceStore.h"

FontData::Data FontMgr::mFontData;
bool FontMgr::mLoaded = false;
int FontMgr::mLoadCount = 0;

namespace {

// An integer past int's range would wrap in the conversion.
bool FitsInt(const nlohmann::json& _value) {
    return _value.is_number_unsigned() ? std::in_range<int>(_value.get<uint64_t>())
                                       : std::in_range<int>(_value.get<int64_t>());
}

engine::FontFace ReadFace(const nlohmann::json& _entry, const char* _key, std::string_view _source,
                          size_t _index) {
    const auto fail = [&](const std::string& _what) {
        engine::FailPackagedData(std::string(_source), 0, fmt::format("entry {}: {}", _index, _what));
    };
    const auto it = _entry.find(_key);
    if (it == _entry.end() || !it->is_object()) fail(fmt::format("\"{}\" is missing", _key));
    const auto file = it->find("file");
    if (file == it->end() || !file->is_string() ||
        !engine::ResourceStore::IsSafePath(file->get<std::string>())) {
        fail(fmt::format("\"{}.file\" is not an asset path", _key));
    }
    const auto index = it->find("index");
    if (index != it->end() && (!index->is_number_integer() || !FitsInt(*index) || index->get<int>() < 0)) {
        fail(fmt::format("\"{}.index\" is not a face number", _key));
    }
    return {file->get<std::string>(), index == it->end() ? 0 : index->get<int>()};
}

}  // namespace

FontData FontData::FromJson(std::string_view _text, std::string_view _source) {
    const auto root = nlohmann::json::parse(_text, nullptr, false);
    const auto fail = [&](const std::string& _what) {
        engine::FailPackagedData(std::string(_source), 0, _what);
    };
    if (root.is_discarded() || !root.is_object()) fail("not a JSON object");
    const auto srcs = root.find("mSrcs");
    if (srcs == root.end() || !srcs->is_array() || srcs->empty()) fail("\"mSrcs\" holds no entries");

    FontData data;
    for (size_t i = 0; i < srcs->size(); ++i) {
        const auto& entry = (*srcs)[i];
        if (!entry.is_object()) fail(fmt::format("entry {} is not an object", i));
        const auto lang = entry.find("lang");
        const auto spacing = entry.find("line_spacing");
        if (lang == entry.end() || !lang->is_number_integer() || !FitsInt(*lang))
            fail(fmt::format("entry {}: \"lang\" is missing", i));
        if (spacing == entry.end() || !spacing->is_number() || spacing->get<float>() <= 0) {
            fail(fmt::format("entry {}: \"line_spacing\" is not a positive factor", i));
        }
        Data src;
        src.lang = static_cast<SystemLanguage>(lang->get<int32_t>());
        src.line_spacing = spacing->get<float>();
        src.font = ReadFace(entry, "font", _source, i);
        src.bold = ReadFace(entry, "bold", _source, i);
        data.mSrcs.push_back(std::move(src));
    }
    return data;
}

FontData FontData::Load() {
    const auto text = engine::ResourceStore::Main().LoadText(ASSET_PATH);
    if (!text) engine::FailPackagedData(std::string(ASSET_PATH), 0, "the font list is missing");
    return FromJson(*text);
}

const FontData::Data& FontData::Get(SystemLanguage _lang) const {
    if (_lang != SystemLanguage::English) {
        for (const auto& src : mSrcs) {
            if (src.lang == _lang) return src;
        }
    }
    return mSrcs.front();
}

void FontMgr::SetFont(SystemLanguage _lang) {
    // The entry starts as the "unknown" language, so the first call always reads the list; a
    // profile that somehow holds the unknown code must still get a font.
    if (!mLoaded || _lang != mFontData.lang) {
        const FontData list = FontData::Load();
        mFontData = list.Get(_lang);
        // Keep the asked language even when it fell back to entry 0, so asking again does not
        // read the list again.
        mFontData.lang = _lang;
        mLoaded = true;
        ++mLoadCount;
    }
    engine::TextSystem::Main().SetDefaultFace(mFontData.font);
}

void FontMgr::Reset() {
    mFontData = {};
    mLoaded = false;
}
