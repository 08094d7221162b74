// Damaged records: broken base64, broken cipher text and padding, broken envelopes, broken payloads.
//
// The cipher-level kinds work on the raw AES blocks with the record's own key, so each reaches the
// layer it names instead of failing earlier.
#include "reliability/Damage.h"

#include <openssl/evp.h>

#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/DataMgr.h"
#include "data/UtilCrypto.h"
#include "reliability/RecordModules.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t BLOCK = 16;
constexpr size_t TEN_MEGABYTES = 10 * 1024 * 1024;

Bytes FromBase64(const std::string& _text) {
    Bytes out(_text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(_text.data()),
                                  static_cast<int>(_text.size()));
    if (n < 0) throw std::runtime_error("not base64");
    size_t pads = 0;
    while (pads < 2 && _text[_text.size() - 1 - pads] == '=') ++pads;
    out.resize(static_cast<size_t>(n) - pads);
    return out;
}

std::string ToBase64(const Bytes& _bytes) {
    std::string out(4 * ((_bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), _bytes.data(),
                                  static_cast<int>(_bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

// AES-256-CBC without padding under the record's key and IV.
Bytes RawCipher(const std::string& _key, const Bytes& _in, bool _encrypt) {
    const std::string salt = RecordSalt(_key);
    unsigned char keyIv[48];
    PKCS5_PBKDF2_HMAC(_key.data(), static_cast<int>(_key.size()),
                      reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                      1000, EVP_sha1(), sizeof(keyIv), keyIv);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, keyIv, keyIv + 32, _encrypt ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    Bytes out(_in.size() + BLOCK);
    int n = 0;
    int tail = 0;
    EVP_CipherUpdate(ctx, out.data(), &n, _in.data(), static_cast<int>(_in.size()));
    EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(static_cast<size_t>(n + tail));
    return out;
}

// The deciphered bytes with their PKCS#7 padding taken off.
Bytes Plain(const std::string& _key, const std::string& _sealed) {
    Bytes plain = RawCipher(_key, FromBase64(_sealed), false);
    plain.resize(plain.size() - plain.back());
    return plain;
}

std::string Encipher(const std::string& _key, Bytes _plain) {
    const size_t pad = BLOCK - _plain.size() % BLOCK;
    _plain.insert(_plain.end(), pad, static_cast<unsigned char>(pad));
    return ToBase64(RawCipher(_key, _plain, true));
}

// The envelope text that the record layer enciphers.
std::string Envelope(const std::string& _key, const std::string& _sealed) {
    return Util::AESDecrypt256(_sealed, RecordSalt(_key), _key);
}

std::string Payload(const std::string& _key, const std::string& _sealed) {
    return DataMgr::Decrypt(_key, _sealed);
}

std::string FlipBit(const std::string& _sealed, size_t _byte) {
    Bytes cipher = FromBase64(_sealed);
    cipher[_byte % cipher.size()] ^= 0x10;
    return ToBase64(cipher);
}

// A JSON value of a type that no reader of the value it replaces can take.
nlohmann::ordered_json WrongType(const nlohmann::ordered_json& _value) {
    if (_value.is_string()) return 7;
    if (_value.is_object()) return nlohmann::ordered_json::array({1, 2});
    return "x";
}

std::string WithWrongTypes(const std::string& _key, const std::string& _sealed, bool _every) {
    auto json = nlohmann::ordered_json::parse(Payload(_key, _sealed));
    for (auto& [name, value] : json.items()) {
        value = WrongType(value);
        if (!_every) break;
    }
    return DataMgr::Encrypt(_key, json.dump());
}

// Puts _number in place of every whole number under _value; returns how many it replaced.
size_t ReplaceWholeNumbers(nlohmann::ordered_json& _value, const nlohmann::ordered_json& _number) {
    if (_value.is_number_integer()) {
        _value = _number;
        return 1;
    }
    size_t replaced = 0;
    if (_value.is_structured()) {
        for (auto& child : _value) replaced += ReplaceWholeNumbers(child, _number);
    }
    return replaced;
}

nlohmann::ordered_json* FirstScalar(nlohmann::ordered_json& _value) {
    if (!_value.is_structured()) return &_value;
    for (auto& child : _value) {
        if (auto* found = FirstScalar(child)) return found;
    }
    return nullptr;
}

// A record of only texts and flags gets the number in place of its first value instead.
std::string WithNumbers(const std::string& _key, const std::string& _sealed,
                        const nlohmann::ordered_json& _number) {
    auto json = nlohmann::ordered_json::parse(Payload(_key, _sealed));
    if (ReplaceWholeNumbers(json, _number) == 0) {
        auto* first = FirstScalar(json);
        if (first == nullptr) throw std::runtime_error("the record holds no value to replace");
        *first = _number;
    }
    return DataMgr::Encrypt(_key, json.dump());
}

}  // namespace

const std::vector<DamageKind>& DamageKinds() {
    using K = const std::string&;
    static const std::vector<DamageKind> kinds = {
        {"flipped bit in the first block", [](K, K s) { return FlipBit(s, 3); }},
        {"flipped bit in the middle", [](K, K s) { return FlipBit(s, FromBase64(s).size() / 2); }},
        {"flipped bit in the last block", [](K, K s) { return FlipBit(s, FromBase64(s).size() - 2); }},
        {"truncated to half", [](K, K s) { return s.substr(0, s.size() / 2); }},
        {"truncated by one cipher block",
         [](K, K s) {
             Bytes cipher = FromBase64(s);
             cipher.resize(cipher.size() - BLOCK);
             return ToBase64(cipher);
         }},
        {"truncated to one cipher block",
         [](K, K s) {
             Bytes cipher = FromBase64(s);
             cipher.resize(BLOCK);
             return ToBase64(cipher);
         }},
        {"empty text", [](K, K) { return std::string(); }},
        {"not base64 at all", [](K, K) { return std::string("this is no record {\"items\":[]}"); }},
        {"a character outside base64", [](K, K s) { return s.substr(0, 8) + "*" + s.substr(9); }},
        {"base64 with a line break",
         [](K, K s) { return s.substr(0, 8) + "\n" + s.substr(8, s.size() - 9); }},
        {"base64 padding dropped",
         [](K, K s) {
             std::string out = s;
             while (!out.empty() && out.back() == '=') out.pop_back();
             return out.size() % 4 == 0 ? out.substr(0, out.size() - 1) : out;
         }},
        {"base64 padding doubled", [](K, K s) { return s + "===="; }},
        {"cipher padding byte zero",
         [](K k, K s) {
             Bytes plain = RawCipher(k, FromBase64(s), false);
             plain.back() = 0;
             return ToBase64(RawCipher(k, plain, true));
         }},
        {"cipher padding bytes inconsistent",
         [](K k, K s) {
             Bytes plain = Plain(k, s);
             plain.resize(plain.size() - plain.size() % BLOCK);
             plain.insert(plain.end(), BLOCK, 0x10);
             plain[plain.size() - 5] = 0x03;
             return ToBase64(RawCipher(k, plain, true));
         }},
        {"plaintext not UTF-16",
         [](K k, K s) {
             Bytes plain = Plain(k, s);
             plain.push_back(0x00);
             plain.push_back(0xDC);  // a lone low surrogate
             return Encipher(k, plain);
         }},
        {"plaintext of odd length",
         [](K k, K s) {
             Bytes plain = Plain(k, s);
             plain.pop_back();
             return Encipher(k, plain);
         }},
        {"envelope not JSON", [](K k, K) { return Util::AESEncrypt256("{\"hash\": \"", RecordSalt(k), k); }},
        {"envelope without hash",
         [](K k, K s) {
             auto envelope = nlohmann::ordered_json::parse(Envelope(k, s));
             envelope.erase("hash");
             return Util::AESEncrypt256(envelope.dump(), RecordSalt(k), k);
         }},
        {"envelope members of wrong types",
         [](K k, K) { return Util::AESEncrypt256(R"({"hash":1,"src":{"a":1}})", RecordSalt(k), k); }},
        {"wrong digest",
         [](K k, K s) {
             auto envelope = nlohmann::ordered_json::parse(Envelope(k, s));
             envelope["hash"] = Util::Md5Sum("something else");
             return Util::AESEncrypt256(envelope.dump(), RecordSalt(k), k);
         }},
        {"digest in lower case",
         [](K k, K s) {
             auto envelope = nlohmann::ordered_json::parse(Envelope(k, s));
             std::string hash = envelope["hash"];
             for (char& c : hash) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             envelope["hash"] = hash;
             return Util::AESEncrypt256(envelope.dump(), RecordSalt(k), k);
         }},
        {"payload changed under the old digest",
         [](K k, K s) {
             auto envelope = nlohmann::ordered_json::parse(Envelope(k, s));
             std::string src = envelope["src"];
             src[src.size() / 2] = src[src.size() / 2] == '1' ? '2' : '1';
             envelope["src"] = src;
             return Util::AESEncrypt256(envelope.dump(), RecordSalt(k), k);
         }},
        {"sealed under another key",
         [](K k, K s) { return DataMgr::Encrypt(Util::Md5Sum(k), Payload(k, s)); }},
        {"good seal over bad JSON", [](K k, K) { return DataMgr::Encrypt(k, "{\"items\": [{\"id\": 1,"); }},
        {"good seal over a JSON array", [](K k, K) { return DataMgr::Encrypt(k, "[1, 2, 3]"); }},
        {"good seal over JSON null", [](K k, K) { return DataMgr::Encrypt(k, "null"); }},
        {"first member of a wrong type", [](K k, K s) { return WithWrongTypes(k, s, false); }},
        {"every member of a wrong type", [](K k, K s) { return WithWrongTypes(k, s, true); }},
        {"whole numbers written as decimals", [](K k, K s) { return WithNumbers(k, s, 1.5); }},
        {"whole numbers as 1e30", [](K k, K s) { return WithNumbers(k, s, 1e30); }},
        {"whole numbers past 32 bits", [](K k, K s) { return WithNumbers(k, s, int64_t{99999999999}); }},
        {"whole numbers past 64 bits",
         [](K k, K s) { return WithNumbers(k, s, std::numeric_limits<uint64_t>::max()); }},
        {"10 MB of base64", [](K, K) { return std::string(TEN_MEGABYTES, 'Q'); }},
        {"10 MB of bytes",
         [](K, K) {
             std::string text(TEN_MEGABYTES, '\0');
             uint32_t x = 2463534242u;
             for (char& c : text) {
                 x ^= x << 13;
                 x ^= x >> 17;
                 x ^= x << 5;
                 c = static_cast<char>(1 + x % 255);
             }
             return text;
         }},
    };
    return kinds;
}
