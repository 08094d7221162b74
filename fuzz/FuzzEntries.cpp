// The fuzz entries: the reader of tables, item strings, big numbers, deal files and save records.
#include "fuzz/FuzzEntries.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/CSVReader.h"
#include "data/DataMgr.h"
#include "data/UtilCrypto.h"
#include "engine/Errors.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceStore.h"
#include "engine/Settings.h"
#include "model/Level.h"
#include "progress/Cloud.h"
#include "reliability/RecordModules.h"
#include "save/INT.h"
#include "save/UtilBigNumber.h"

namespace fuzz {
namespace {

void Check(bool _holds, std::string_view _what) {
    if (!_holds) throw Finding(std::string(_what));
}

// A row with a member of every kind a table may fill.
struct Row {
    std::string text;
    std::optional<std::string> maybeText;
    uint8_t small = 0;
    int32_t number = 0;
    int64_t wide = 0;
    std::optional<uint8_t> maybeSmall;
    std::optional<int32_t> maybeNumber;
    std::optional<int64_t> maybeWide;
    static auto CSVColumns() {
        return std::array{
            CSVColumn<Row>{"text", &Row::text},
            CSVColumn<Row>{"maybe_text", &Row::maybeText},
            CSVColumn<Row>{"small", &Row::small},
            CSVColumn<Row>{"number", &Row::number},
            CSVColumn<Row>{"wide", &Row::wide},
            CSVColumn<Row>{"maybe_small", &Row::maybeSmall},
            CSVColumn<Row>{"maybe_number", &Row::maybeNumber},
            CSVColumn<Row>{"maybe_wide", &Row::maybeWide},
        };
    }
};

std::string Join(const std::vector<std::string_view>& _pieces, char _separator) {
    std::string out;
    for (size_t i = 0; i < _pieces.size(); ++i) {
        if (i > 0) out += _separator;
        out += _pieces[i];
    }
    return out;
}

}  // namespace

void SetUp(const std::filesystem::path& _assets) {
    static std::unique_ptr<engine::ResourceStore> resources;
    static std::unique_ptr<engine::PreferenceStore> store;
    if (resources) return;
    resources = std::make_unique<engine::ResourceStore>(_assets);
    engine::ResourceStore::SetMain(resources.get());
    engine::Settings::Reload();
    store = engine::PreferenceStore::Open({});
    engine::PreferenceStore::SetMain(store.get());
}

void CsvTable(std::string_view _data) {
    for (const auto line : CSVReader::SplitLines(_data)) {
        Check(line.find_first_of("\r\n") == std::string_view::npos, "a line holds a line break");
        // Only the separating commas are taken out.
        Check(Join(CSVReader::SplitCells(line), ',') == line, "the cells do not join back to their line");
    }
    try {
        CSVReader::MakeList<Row>(_data, 1, "fuzz");
    } catch (const engine::PackagedDataError&) {
    }
}

void ItemString(std::string_view _data) {
    std::map<eITEM_TYPE, int32_t> items;
    try {
        DataMgr::StringToItem(_data, items);
    } catch (const engine::PackagedDataError&) {
        return;
    }
    // What was read, written again with the kinds' numbers, reads back the same, masked or not.
    std::string again;
    for (const auto& [type, count] : items) {
        Check(type != eITEM_TYPE::max, "an item string counted max");
        again += fmt::format("{}{}:{}", again.empty() ? "" : "|", static_cast<int>(type), count);
    }
    std::map<eITEM_TYPE, int32_t> reread;
    DataMgr::StringToItem(again, reread);
    Check(reread == items, "an item string does not read back the same");
    constexpr int32_t MASK = 0x5A5A1234;
    std::map<eITEM_TYPE, int32_t> masked;
    DataMgr::StringToItem(_data, MASK, masked);
    for (auto& [type, count] : masked) count ^= MASK;
    Check(masked == items, "the masked reading differs");
}

void BigNumber(std::string_view _data) {
    mpz_class value;
    try {
        value = Util::BigIntegerParse(_data);
    } catch (const std::invalid_argument&) {
        return;
    }
    Check(Util::BigIntegerParse(value.get_str()) == value,
          "a number does not read back from its decimal text");
    const INT masked = INT::Parse(_data);
    Check(masked.ToBig() == value, "INT::Parse differs from the parser");
    Check(INT::Parse(masked.ToString()).ToBig() == value, "an INT does not read back from its text");
    const std::string shown = Util::BigIntegerToString(value);
    Check(!shown.empty(), "a number shows as nothing");
}

void DealFile(std::string_view _data) {
    Level::Data deal;
    try {
        deal = Level::FromJson(_data);
    } catch (const std::invalid_argument&) {
        return;
    }
    Check(Level::FromJson(Level::ToJson(deal)) == deal, "a deal does not read back from its own text");
    if (Level::CheckDeal(deal).empty()) deal.IsEnableClear();
}

void SaveRecordText(std::string_view _data) {
    if (_data.size() < 2) return;
    const SavedModule& module = SavedModules()[static_cast<unsigned char>(_data[0]) % SavedModules().size()];
    const bool wrap = (_data[1] & 1) != 0;
    const std::string rest(_data.substr(2));
    module.use();
    const std::string key = module.key();
    std::string envelope = rest;
    if (wrap) {
        envelope = JsonHelper::ToJson(DataMgr::Data{Util::Md5Sum(rest), rest});
    }
    module.unpack(Util::AESEncrypt256(envelope, RecordSalt(key), key));
    // Whatever the module took in, the record it writes now opens to the same state.
    const std::string written = module.pack();
    module.unpack(written);
    Check(module.pack() == written, "a record written by the module does not read back the same");
    module.save();
    Check(engine::PreferenceStore::Main().GetString(key) == module.pack(),
          "the record stored differs from the state");
}

void CloudBundle(std::string_view _data) {
    UseAllModules();
    std::vector<std::string> before;
    for (const auto& module : SavedModules())
        before.push_back(engine::PreferenceStore::Main().GetString(module.key()));
    const bool applied = Cloud::StringToSaveData(_data);
    if (!applied) {
        for (size_t i = 0; i < before.size(); ++i) {
            Check(engine::PreferenceStore::Main().GetString(SavedModules()[i].key()) == before[i],
                  "a refused bundle changed a record");
        }
    }
    UseAllModules();
    for (const auto& module : SavedModules()) {
        const std::string written = module.pack();
        module.unpack(written);
        Check(module.pack() == written, "a module does not read back its record after a bundle");
    }
}

const std::vector<Target>& Targets() {
    static const std::vector<Target> targets = {
        {"csv", CsvTable},       {"item_string", ItemString},     {"big_number", BigNumber},
        {"deal_file", DealFile}, {"save_record", SaveRecordText}, {"cloud_bundle", CloudBundle},
    };
    return targets;
}

}  // namespace fuzz
