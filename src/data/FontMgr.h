// The font and line spacing of each language (the packaged font list) and the one in use.
#pragma once

#include <string_view>
#include <vector>

#include "data/Localize.h"
#include "engine/Text.h"

// The packaged font list, assets/Font/FontData.json:
//   {"mSrcs": [{"lang": 10, "line_spacing": 1.0,
//               "font": {"file": "Font/NotoSans-Regular.ttf", "index": 0},
//               "bold": {"file": "Font/NotoSans-Bold.ttf", "index": 0}}, ...]}
// Entry 0 is the default.
class FontData {
public:
    static constexpr std::string_view ASSET_PATH = "Font/FontData";

    struct Data {
        SystemLanguage lang = SystemLanguage::Unknown;
        float line_spacing = 1;  // a factor on every label's own line spacing
        engine::FontFace font;
        engine::FontFace bold;
    };

    std::vector<Data> mSrcs;

    // The list from the resource store. A missing or malformed list, or one without entries,
    // fails with engine::PackagedDataError.
    static FontData Load();
    static FontData FromJson(std::string_view _text, std::string_view _source = ASSET_PATH);

    // For any language but English the first entry of that language; otherwise entry 0.
    const Data& Get(SystemLanguage _lang) const;
};

// Text elements take their shared font and line-spacing factor from Current(); the engine's
// default face follows it, so labels that name no face switch by themselves.
class FontMgr {
public:
    // Makes _lang's entry current; the list is read only when the language differs from the
    // entry in use.
    static void SetFont(SystemLanguage _lang);
    static const FontData::Data& Current() { return mFontData; }
    // How often the font list has been read (tests check that a repeated SetFont does not read it).
    static int LoadCount() { return mLoadCount; }
    // Forgets the entry in use, so the next SetFont reads the list again.
    static void Reset();

private:
    static FontData::Data mFontData;
    static bool mLoaded;
    static int mLoadCount;
};
