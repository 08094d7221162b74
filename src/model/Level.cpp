// Deal files and the deal generator.
#include "model/Level.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numeric>
#include <stdexcept>

namespace {

using ordered_json = nlohmann::ordered_json;

std::string WrapItems(const std::vector<int>& _codes) {
    ordered_json wrapper;
    wrapper["items"] = _codes;
    return wrapper.dump();
}

std::vector<int> UnwrapItems(const ordered_json& _text, std::string_view _member) {
    if (!_text.is_string())
        throw std::invalid_argument(fmt::format("{}: a list must be a JSON string", _member));
    const auto& inner = _text.get_ref<const std::string&>();
    if (inner.empty()) return {};
    const auto wrapper = ordered_json::parse(inner, nullptr, false);
    if (wrapper.is_discarded() || !wrapper.is_object()) {
        throw std::invalid_argument(fmt::format("{}: the list text is not a JSON object", _member));
    }
    const auto items = wrapper.find("items");
    if (items == wrapper.end() || items->is_null()) return {};
    if (!items->is_array()) throw std::invalid_argument(fmt::format("{}: items is not an array", _member));
    std::vector<int> codes;
    codes.reserve(items->size());
    for (const auto& item : *items) {
        if (!item.is_number_integer())
            throw std::invalid_argument(fmt::format("{}: a card code is not an integer", _member));
        codes.push_back(item.get<int>());
    }
    return codes;
}

// The codes of every card not yet on a foundation go to `remaining`, face down, in rising order.
void DealFoundations(const Level::FoundationCounts& _counts, Level::Data& _data,
                     std::vector<int>& _remaining) {
    _data.Clear();
    _remaining.clear();
    for (int f = 0; f < Level::FOUNDATION_CNT; ++f) {
        if (_counts[f] < 0 || _counts[f] > CARDS_PER_SUIT) {
            throw std::invalid_argument(fmt::format("foundation {} cannot hold {} cards", f, _counts[f]));
        }
        const auto suit = static_cast<eSUIT_TYPE>(f + 1);
        for (int n = 1; n <= _counts[f]; ++n) _data.foundation[f].push_back(CardCode::Make(true, suit, n));
        for (int n = _counts[f] + 1; n <= CARDS_PER_SUIT; ++n)
            _remaining.push_back(CardCode::Make(false, suit, n));
    }
}

void DefaultTableauCounts(Level::TableauCounts& _tableau) {
    if (std::accumulate(_tableau.begin(), _tableau.end(), 0) < 1) {
        for (int i = 0; i < Level::TABLEAU_CNT; ++i) _tableau[i] = i + 1;
    }
}

bool HasNumberNotIn(const std::vector<int>& _codes, const std::vector<int>& _used, int _minNumber = 0) {
    return std::any_of(_codes.begin(), _codes.end(), [&](int _code) {
        const int number = CardCode::Number(_code);
        return number >= _minNumber && std::find(_used.begin(), _used.end(), number) == _used.end();
    });
}

[[noreturn]] void FailColumn(int _column, int _count) {
    throw std::invalid_argument(fmt::format(
        "column {} cannot take {} cards of different numbers from the cards left", _column, _count));
}

void RemoveCode(std::vector<int>& _list, int _code) {
    const auto it = std::find(_list.begin(), _list.end(), _code);
    if (it != _list.end()) _list.erase(it);
}

void OpenColumnTops(Level::Data& _data) {
    for (auto& column : _data.tableau) {
        if (!column.empty()) column.back() = CardCode::Opened(column.back());
    }
}

void FillStock(Level::Data& _data, std::vector<int>& _remaining, bool _open,
               const Level::RandomRange& _random) {
    while (!_remaining.empty()) {
        const int index = _random(0, static_cast<int>(_remaining.size()));
        const int code = _remaining[index];
        _data.stock.push_back(_open ? CardCode::Opened(code) : code);
        _remaining.erase(_remaining.begin() + index);
    }
}

}  // namespace

std::string Level::ToJson(const Data& _data) {
    SaveData record;
    for (int f = 0; f < FOUNDATION_CNT; ++f) record.foundation[f] = WrapItems(_data.foundation[f]);
    for (int t = 0; t < TABLEAU_CNT; ++t) record.tableau[t] = WrapItems(_data.tableau[t]);
    record.stock = WrapItems(_data.stock);

    ordered_json file;
    file["foundation"] = record.foundation;
    file["tableau"] = record.tableau;
    file["stock"] = record.stock;
    return file.dump();
}

Level::Data Level::FromJson(std::string_view _json) {
    const auto file = ordered_json::parse(_json, nullptr, false);
    if (file.is_discarded() || !file.is_object())
        throw std::invalid_argument("a deal file must be a JSON object");
    Data data;
    data.Clear();
    const auto readGroups = [&](const char* _member, auto& _lists) {
        const auto it = file.find(_member);
        if (it == file.end() || it->is_null()) return;
        if (!it->is_array()) throw std::invalid_argument(fmt::format("{} must be an array", _member));
        const size_t count = std::min(it->size(), _lists.size());
        for (size_t i = 0; i < count; ++i)
            _lists[i] = UnwrapItems((*it)[i], fmt::format("{}[{}]", _member, i));
    };
    readGroups("foundation", data.foundation);
    readGroups("tableau", data.tableau);
    if (const auto it = file.find("stock"); it != file.end() && !it->is_null())
        data.stock = UnwrapItems(*it, "stock");
    return data;
}

void Level::Save(const std::filesystem::path& _path, const Data& _data) {
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    const std::string text = ToJson(_data);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error(fmt::format("cannot write the deal file {}", _path.string()));
}

std::string Level::CheckDeal(const Data& _data) {
    std::array<bool, SUIT_CNT * CARDS_PER_SUIT> seen{};
    int count = 0;
    const auto visit = [&](const std::vector<int>& _codes, std::string_view _pile) -> std::string {
        for (const int code : _codes) {
            if (!CardCode::IsValid(code))
                return fmt::format("{} holds the code {}, which is no card", _pile, code);
            const int index =
                (static_cast<int>(CardCode::Suit(code)) - 1) * CARDS_PER_SUIT + CardCode::Number(code) - 1;
            if (seen[index])
                return fmt::format("{} holds the card {} a second time", _pile, CardCode::Closed(code));
            seen[index] = true;
            ++count;
        }
        return {};
    };
    for (int f = 0; f < FOUNDATION_CNT; ++f) {
        if (auto problem = visit(_data.foundation[f], fmt::format("foundation {}", f)); !problem.empty())
            return problem;
    }
    for (int t = 0; t < TABLEAU_CNT; ++t) {
        if (auto problem = visit(_data.tableau[t], fmt::format("column {}", t)); !problem.empty())
            return problem;
    }
    if (auto problem = visit(_data.talon, "talon"); !problem.empty()) return problem;
    if (auto problem = visit(_data.stock, "stock"); !problem.empty()) return problem;
    if (count != MAX_CARD_CNT)
        return fmt::format("the deal holds {} cards instead of {}", count, MAX_CARD_CNT);
    return {};
}

int Level::GetRandNumOverLimit(int _limit, const std::vector<int>& _list, const Level::RandomRange& _random) {
    std::vector<int> over;
    for (const int code : _list) {
        if (CardCode::Number(code) >= _limit) over.push_back(code);
    }
    if (over.empty()) return 0;
    return over[_random(0, static_cast<int>(over.size()))];
}

Level::Data Level::Make(const FoundationCounts& _foundation, TableauCounts& _tableau,
                        const Level::RandomRange& _random) {
    Data data;
    std::vector<int> remaining;
    DealFoundations(_foundation, data, remaining);
    DefaultTableauCounts(_tableau);

    for (int i = 0; i < TABLEAU_CNT; ++i) {
        std::vector<int> used;
        // Once every card is dealt the columns simply stay short.
        for (int idx = 0; idx < _tableau[i] && !remaining.empty(); ++idx) {
            // Deeper cards tend to be higher: a card at depth idx is drawn from numbers of at least
            // count - 1 - idx while such cards remain.
            const int limit = _tableau[i] - 1 - idx;
            const bool limited = std::any_of(remaining.begin(), remaining.end(),
                                             [&](int _c) { return CardCode::Number(_c) >= limit; });
            // Only the cards over the limit are ever drawn while any remain, so one of them must be usable.
            if (!HasNumberNotIn(remaining, used, limited ? limit : 0)) FailColumn(i, _tableau[i]);
            int code = 0;
            do {
                code = GetRandNumOverLimit(limit, remaining, _random);
                if (code < 1) code = remaining[_random(0, static_cast<int>(remaining.size()))];
            } while (std::find(used.begin(), used.end(), CardCode::Number(code)) != used.end());
            used.push_back(CardCode::Number(code));
            data.tableau[i].push_back(code);
            RemoveCode(remaining, code);
        }
    }
    OpenColumnTops(data);
    FillStock(data, remaining, false, _random);
    return data;
}

Level::Data Level::MakeRandom(const FoundationCounts& _foundation, TableauCounts& _tableau,
                              const Level::RandomRange& _random, int* _testerRuns) {
    int runs = 0;
    std::vector<int> remaining;
    while (true) {
        Data data;
        DealFoundations(_foundation, data, remaining);
        DefaultTableauCounts(_tableau);
        for (int i = 0; i < TABLEAU_CNT; ++i) {
            std::vector<int> used;
            for (int idx = 0; idx < _tableau[i] && !remaining.empty(); ++idx) {
                if (!HasNumberNotIn(remaining, used)) FailColumn(i, _tableau[i]);
                int code = 0;
                do {
                    code = remaining[_random(0, static_cast<int>(remaining.size()))];
                } while (std::find(used.begin(), used.end(), CardCode::Number(code)) != used.end());
                used.push_back(CardCode::Number(code));
                data.tableau[i].push_back(code);
                RemoveCode(remaining, code);
            }
        }
        OpenColumnTops(data);
        FillStock(data, remaining, true, _random);

        const Data result = data;
        ++runs;
        if (data.IsEnableClear()) {
            if (_testerRuns != nullptr) *_testerRuns = runs;
            return result;
        }
    }
}
