// Packaged data files (sealed texts under "Data/"), the sealed-text envelope, and item strings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/ItemType.h"
#include "data/JsonHelper.h"

// A table's FILE_NAME is the name of its source without ".csv": assets/tables/item.csv is
// FILE_NAME "item", packaged as "Data/" + Util::Md5Sum("item") by the data tool.
//
//   auto rows = CSVReader::MakeList<Item::Book>(DataMgr::LoadFile(Item::FILE_NAME), 1, Item::FILE_NAME);
class DataMgr {
public:
    // The envelope inside every sealed text.
    struct Data {
        std::string hash;  // Util::Md5Sum(src), upper case
        std::string src;   // the payload
        JSON_RECORD(Data, hash, src)
    };

    // The sealed text of payload _src under store key _key (and the application identifier).
    static std::string Encrypt(std::string_view _key, std::string_view _src);
    // The payload; the empty text when _src is empty, cannot be deciphered, or fails its seal.
    static std::string Decrypt(std::string_view _key, std::string_view _src);

    // The plain text of a packaged data file; the empty text when it is missing. A file that is
    // there but fails its seal throws engine::PackagedDataError naming it.
    static std::string LoadFile(std::string_view _filename);
    // "Data/" + the digest of the file name: where the data tool puts the sealed file.
    static std::string AssetPath(std::string_view _filename);

    // Adds the entries of "gold:100|hint:2" to _dic (not cleared first). A name that is no kind,
    // a piece without a colon or of blanks, a count that is no 32-bit number, or a kind named
    // twice throws engine::PackagedDataError; the pairs added before it stay.
    static void StringToItem(std::string_view _text, std::map<eITEM_TYPE, int32_t>& _dic);
    // The same with every count stored exclusive-or _encryptKey.
    static void StringToItem(std::string_view _text, int32_t _encryptKey,
                             std::map<eITEM_TYPE, int32_t>& _dic);

private:
    static std::optional<std::string> Open(std::string_view _key, std::string_view _src);
    static std::string LoadFileEncrypt(std::string_view _digest, std::string_view _filename);
};
