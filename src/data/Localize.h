// Player-facing texts by id in the current language, and the listeners that redraw on a change.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

// The platform's language numbers; the profile stores them (User.Language). Unknown is what the
// platform reports for a language it does not recognise.
enum class SystemLanguage : int32_t {
    English = 10,
    Japanese = 22,
    Korean = 23,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

class Localize {
public:
    static constexpr std::string_view FILE_NAME = "localize";
    // The languages the game speaks; a language's index here is its column in the table, less one.
    static constexpr std::array<SystemLanguage, 5> ARR_LANGUAGE = {
        SystemLanguage::English, SystemLanguage::Korean, SystemLanguage::Japanese,
        SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional};
    // Command-line codes ("--lang") and folders of the localized pictures, by index.
    static constexpr std::array<std::string_view, 5> ARR_CODE = {"en", "ko", "ja", "zh-Hans", "zh-Hant"};
    static constexpr std::array<std::string_view, 5> ARR_IMAGE_FOLDER = {"en", "ko", "ja", "cn", "tw"};

    // The id -> text table of _lang, loaded when empty (a language change clears it first).
    static const std::map<int32_t, std::string>& GetBooks(SystemLanguage _lang);
    static void ClearBook();
    // The text of _id in the loaded language (English until a language is loaded); empty when the
    // table lacks the id. The reference lasts until the next language change.
    static const std::string& Get(int32_t _id);
    // Get(_id) with its "{0}", "{1}", ... filled.
    template <class... Args>
    static std::string Format(int32_t _id, const Args&... _args);
    // The language whose texts are loaded, or will be by the next Get.
    static SystemLanguage Language() { return mLanguage; }

    // Index of _lang in ARR_LANGUAGE, 0 (English) for any other language.
    static int GetLanguageIdx(SystemLanguage _lang);
    // The language _steps places from _lang in ARR_LANGUAGE, wrapping at both ends.
    static SystemLanguage StepLanguage(SystemLanguage _lang, int _steps);
    // "en", "ko", "ja", "zh-Hans", "zh-Hant"; none for anything else.
    static std::optional<SystemLanguage> FromCode(std::string_view _code);
    static std::string_view CodeOf(SystemLanguage _lang);

    // Loads _lang's texts, selects its font and tells every listener: the language change
    // without its saving of the profile.
    static void ApplyLanguage(SystemLanguage _lang);

    // Listeners are known by their owner and the name of the operation they run, so an owner
    // removes itself with the same pair; adding a pair that is listed does nothing.
    //   Localize::AddChangedListener(this, "Refresh", [this] { Refresh(); });
    static void AddChangedListener(const void* _owner, std::string_view _operation,
                                   std::function<void()> _callback);
    static void RemoveChangedListener(const void* _owner, std::string_view _operation);
    static size_t ListenerCount() { return mOnChangedCallback.size(); }
    // Runs the listeners in the order they were added (those present when it starts and still listed).
    static void Refresh();

    // The texts of one column of a table's text: column 1 + GetLanguageIdx. A repeated id or a
    // line too short for the column is malformed packaged data.
    static std::map<int32_t, std::string> ParseTable(std::string_view _text, int _column,
                                                     std::string_view _source = FILE_NAME);
    // A table cell as it is shown: "\n" escapes become line breaks, quotes go, blanks are trimmed.
    static std::string CleanText(std::string_view _cell);

private:
    using FormatArgs = fmt::dynamic_format_arg_store<fmt::format_context>;
    static std::string FormatWith(int32_t _id, const FormatArgs& _args);

    struct Listener {
        const void* owner;
        std::string operation;
        std::function<void()> callback;
    };

    static std::map<int32_t, std::string> mBooks;
    static SystemLanguage mLanguage;
    static bool mIsLoaded;
    static std::vector<Listener> mOnChangedCallback;
};

template <class... Args>
std::string Localize::Format(int32_t _id, const Args&... _args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    (store.push_back(_args), ...);
    return FormatWith(_id, store);
}
