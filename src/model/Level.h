// Deals: the deal record and its file text, loading and saving deal files, and the deal generator
// with its deal tester, which plays a deal greedily to decide whether to keep it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Card.h"

// A random source of the engine's kind: anything with Range(min, max).
template <class R>
concept RangeSource = requires(R& _r) {
    _r.Range(0, 1);
};

class Level {
public:
    static constexpr int MAX_CARD_CNT = 52;
    static constexpr int LIMIT_TABLEAU_CNT = 28;
    static constexpr int FOUNDATION_CNT = 4;
    static constexpr int TABLEAU_CNT = 7;

    using FoundationCounts = std::array<int, FOUNDATION_CNT>;
    using TableauCounts = std::array<int, TABLEAU_CNT>;

    // One deal, or one position of the deal tester, as lists of card codes (last element on top).
    struct Data {
        std::array<std::vector<int>, FOUNDATION_CNT> foundation;
        std::array<std::vector<int>, TABLEAU_CNT> tableau;
        std::vector<int> talon;
        std::vector<int> stock;

        void Clear();
        // All 52 cards face down in the stock, in suit and number order.
        void Init();
        static bool IsSameColor(int _a, int _b);

        int FoundationGetTail(int _group) const;
        int TalonGetTail() const;
        int TableauGetTail(int _group) const;
        // Each of these adds the card to the pile on success; the caller takes it from where it was.
        bool FoundationCheckEnableLink(int _group, int _code);
        bool TableauCheckEmptyLink(int _group, int _code);
        bool TableauCheckEmptyLink(int _code);
        bool TableauCheckEnableLink(int _group, int _code);
        bool TableauCheckEnableLinkToTableau(int _dest, int _src, int _index, int _count);
        void TableauPop(int _group, int _code);
        void ClickStock();

        // The tester: makes the move the table's search finds (model/MoveSearch.h), false when none
        // applies.
        bool CheckEnableMoveCard();
        // Plays greedily until every column shows a face-up card at its bottom (true) or play is stuck.
        bool IsEnableClear();

        bool operator==(const Data&) const = default;
    };

    // The record of a deal file: each string holds {"items":[...]} with one list of card codes.
    struct SaveData {
        std::array<std::string, FOUNDATION_CNT> foundation;
        std::array<std::string, TABLEAU_CNT> tableau;
        std::string stock;
    };

    static std::string ToJson(const Data& _data);
    // Throws std::invalid_argument on text that is not a deal record.
    static Data FromJson(std::string_view _json);
    // Authoring: writes the text to a file (the packaged deals are read and written by the table's
    // LevelFile).
    static void Save(const std::filesystem::path& _path, const Data& _data);
    // Empty when the deal holds the 52 cards once each, else what is wrong with it.
    static std::string CheckDeal(const Data& _data);

    // Where the generators draw: a whole number in [min, max), as engine::Random::Range gives.
    using RandomRange = std::function<int(int _min, int _max)>;
    template <RangeSource R>
    static RandomRange RangeOf(R& _random) {
        return [&_random](int _min, int _max) { return _random.Range(_min, _max); };
    }

    // Generators. Counts of 0 for every column become 1..7 (the caller's array is changed). Columns stay
    // short once every card is dealt; a column that cannot get cards of different numbers from the cards
    // left throws std::invalid_argument instead of drawing forever.
    static Data Make(const FoundationCounts& _foundation, TableauCounts& _tableau,
                     const RandomRange& _random);
    // _testerRuns, when given, receives how many deals the tester saw before it accepted one.
    static Data MakeRandom(const FoundationCounts& _foundation, TableauCounts& _tableau,
                           const RandomRange& _random, int* _testerRuns = nullptr);
    static int GetRandNumOverLimit(int _limit, const std::vector<int>& _list, const RandomRange& _random);

    // The same with a random source of the engine's kind (anything with Range(min, max)).
    template <RangeSource R>
    static Data Make(const FoundationCounts& _foundation, TableauCounts& _tableau, R& _random) {
        return Make(_foundation, _tableau, RangeOf(_random));
    }
    template <RangeSource R>
    static Data MakeRandom(const FoundationCounts& _foundation, TableauCounts& _tableau, R& _random,
                           int* _testerRuns = nullptr) {
        return MakeRandom(_foundation, _tableau, RangeOf(_random), _testerRuns);
    }
    template <RangeSource R>
    static int GetRandNumOverLimit(int _limit, const std::vector<int>& _list, R& _random) {
        return GetRandNumOverLimit(_limit, _list, RangeOf(_random));
    }
};
