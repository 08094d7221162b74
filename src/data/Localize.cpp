// Player-facing texts by id, the supported languages and the language-change listeners.
#include "data/Localize.h"

#include <algorithm>

#include "data/CSVReader.h"
#include "data/DataMgr.h"
#include "data/FontMgr.h"
#include "engine/Errors.h"

std::map<int32_t, std::string> Localize::mBooks;
SystemLanguage Localize::mLanguage = SystemLanguage::English;
bool Localize::mIsLoaded = false;
std::vector<Localize::Listener> Localize::mOnChangedCallback;

namespace {

const std::string EMPTY_TEXT;

}  // namespace

std::string Localize::CleanText(std::string_view _cell) {
    std::string out;
    out.reserve(_cell.size());
    for (size_t i = 0; i < _cell.size(); ++i) {
        if (_cell[i] == '"') continue;
        if (_cell[i] == '\\' && i + 1 < _cell.size() && _cell[i + 1] == 'n') {
            out += '\n';
            ++i;
            continue;
        }
        out += _cell[i];
    }
    return std::string(CSVReader::TrimBlanks(out));
}

std::map<int32_t, std::string> Localize::ParseTable(std::string_view _text, int _column,
                                                    std::string_view _source) {
    std::map<int32_t, std::string> books;
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= _text.size()) {
        const size_t end = std::min(_text.find('\n', start), _text.size());
        lines.push_back(_text.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() <= 2) return books;

    // Lines 0 and 1 are headings; any later line whose first cell is no number (the headings of
    // the next source file, an empty line) is skipped as well.
    for (size_t line = 2; line < lines.size(); ++line) {
        const auto cells = CSVReader::SplitCells(lines[line]);
        const auto id = CSVReader::ParseInteger<int32_t>(CSVReader::TrimBlanks(cells[0]));
        if (!id) continue;
        const auto fail = [&](const std::string& _what) {
            engine::FailPackagedData(std::string(_source), static_cast<int>(line + 1), _what);
        };
        if (static_cast<size_t>(_column) >= cells.size()) {
            fail(fmt::format("text {} has no cell for column {}", *id, _column));
        }
        if (!books.emplace(*id, CleanText(cells[_column])).second)
            fail(fmt::format("text {} is listed twice", *id));
    }
    return books;
}

const std::map<int32_t, std::string>& Localize::GetBooks(SystemLanguage _lang) {
    // A missing table stays empty; it is not opened again on every Get.
    if (mBooks.empty() && !mIsLoaded) {
        mLanguage = ARR_LANGUAGE[GetLanguageIdx(_lang)];
        mBooks = ParseTable(DataMgr::LoadFile(FILE_NAME), GetLanguageIdx(_lang) + 1);
        mIsLoaded = true;
    }
    return mBooks;
}

void Localize::ClearBook() {
    mBooks.clear();
    mIsLoaded = false;
}

const std::string& Localize::Get(int32_t _id) {
    const auto& books = GetBooks(mLanguage);
    const auto it = books.find(_id);
    return it == books.end() ? EMPTY_TEXT : it->second;
}

std::string Localize::FormatWith(int32_t _id, const FormatArgs& _args) {
    const std::string& text = Get(_id);
    try {
        return fmt::vformat(text, _args);
    } catch (const fmt::format_error& error) {
        engine::FailPackagedData(std::string(FILE_NAME), 0,
                                 fmt::format("text {} is not a valid format: {}", _id, error.what()));
    }
}

int Localize::GetLanguageIdx(SystemLanguage _lang) {
    const auto it = std::find(ARR_LANGUAGE.begin(), ARR_LANGUAGE.end(), _lang);
    return it == ARR_LANGUAGE.end() ? 0 : static_cast<int>(it - ARR_LANGUAGE.begin());
}

SystemLanguage Localize::StepLanguage(SystemLanguage _lang, int _steps) {
    const int count = static_cast<int>(ARR_LANGUAGE.size());
    const int idx = ((GetLanguageIdx(_lang) + _steps) % count + count) % count;
    return ARR_LANGUAGE[idx];
}

std::optional<SystemLanguage> Localize::FromCode(std::string_view _code) {
    for (size_t i = 0; i < ARR_CODE.size(); ++i) {
        if (ARR_CODE[i] == _code) return ARR_LANGUAGE[i];
    }
    return std::nullopt;
}

std::string_view Localize::CodeOf(SystemLanguage _lang) {
    return ARR_CODE[GetLanguageIdx(_lang)];
}

void Localize::ApplyLanguage(SystemLanguage _lang) {
    ClearBook();
    GetBooks(_lang);
    FontMgr::SetFont(_lang);
    Refresh();
}

void Localize::AddChangedListener(const void* _owner, std::string_view _operation,
                                  std::function<void()> _callback) {
    const bool listed =
        std::any_of(mOnChangedCallback.begin(), mOnChangedCallback.end(),
                    [&](const Listener& _l) { return _l.owner == _owner && _l.operation == _operation; });
    if (!listed) mOnChangedCallback.push_back({_owner, std::string(_operation), std::move(_callback)});
}

void Localize::RemoveChangedListener(const void* _owner, std::string_view _operation) {
    std::erase_if(mOnChangedCallback,
                  [&](const Listener& _l) { return _l.owner == _owner && _l.operation == _operation; });
}

void Localize::Refresh() {
    // A listener that goes away during the refresh (a label destroyed by another's redraw) is
    // skipped rather than called after its removal.
    const auto snapshot = mOnChangedCallback;
    for (const auto& listener : snapshot) {
        const bool listed =
            std::any_of(mOnChangedCallback.begin(), mOnChangedCallback.end(), [&](const Listener& _l) {
                return _l.owner == listener.owner && _l.operation == listener.operation;
            });
        if (listed) listener.callback();
    }
}
