// MD5, the record cipher (AES-256-CBC, PBKDF2-HMAC-SHA1) and the text encodings it needs, on OpenSSL.
#include <openssl/evp.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "data/UtilCrypto.h"

namespace {

constexpr int PBKDF2_ITERATIONS = 1000;
constexpr int AES_KEY_BYTES = 32;
constexpr int AES_IV_BYTES = 16;
constexpr int AES_BLOCK_BYTES = 16;
constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

using Bytes = std::vector<unsigned char>;

// Reads one code point of UTF-8; a malformed sequence reads as U+FFFD and consumes one byte.
char32_t NextCodePoint(std::string_view _text, size_t& _pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(_text[i]); };
    const unsigned char lead = byte(_pos);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++_pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++_pos;
        return REPLACEMENT_CHARACTER;
    }
    if (_pos + extra >= _text.size()) {
        ++_pos;
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(_pos + i) & 0xC0) != 0x80) {
            ++_pos;
            return REPLACEMENT_CHARACTER;
        }
        cp = (cp << 6) | (byte(_pos + i) & 0x3F);
    }
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++_pos;
        return REPLACEMENT_CHARACTER;
    }
    _pos += extra + 1;
    return cp;
}

Bytes Utf8ToUtf16Le(std::string_view _text) {
    Bytes out;
    out.reserve(_text.size() * 2);
    const auto unit = [&](char32_t u) {
        out.push_back(static_cast<unsigned char>(u & 0xFF));
        out.push_back(static_cast<unsigned char>(u >> 8));
    };
    for (size_t pos = 0; pos < _text.size();) {
        const char32_t cp = NextCodePoint(_text, pos);
        if (cp >= 0x10000) {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return out;
}

void AppendUtf8(std::string& _out, char32_t _cp) {
    if (_cp < 0x80) {
        _out += static_cast<char>(_cp);
    } else if (_cp < 0x800) {
        _out += static_cast<char>(0xC0 | (_cp >> 6));
        _out += static_cast<char>(0x80 | (_cp & 0x3F));
    } else if (_cp < 0x10000) {
        _out += static_cast<char>(0xE0 | (_cp >> 12));
        _out += static_cast<char>(0x80 | ((_cp >> 6) & 0x3F));
        _out += static_cast<char>(0x80 | (_cp & 0x3F));
    } else {
        _out += static_cast<char>(0xF0 | (_cp >> 18));
        _out += static_cast<char>(0x80 | ((_cp >> 12) & 0x3F));
        _out += static_cast<char>(0x80 | ((_cp >> 6) & 0x3F));
        _out += static_cast<char>(0x80 | (_cp & 0x3F));
    }
}

// Deciphered bytes that are not well-formed UTF-16LE are not a record of ours.
std::optional<std::string> Utf16LeToUtf8(const Bytes& _bytes) {
    if (_bytes.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(_bytes.size() / 2);
    for (size_t i = 0; i < _bytes.size(); i += 2) {
        const char32_t u = _bytes[i] | (static_cast<char32_t>(_bytes[i + 1]) << 8);
        if (u >= 0xDC00 && u <= 0xDFFF) return std::nullopt;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= _bytes.size()) return std::nullopt;
            const char32_t low = _bytes[i + 2] | (static_cast<char32_t>(_bytes[i + 3]) << 8);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
            i += 2;
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

// The salt is ASCII: anything else becomes '?', as an ASCII encoder writes it.
Bytes AsciiBytes(std::string_view _text) {
    Bytes out;
    for (size_t pos = 0; pos < _text.size();) {
        const char32_t cp = NextCodePoint(_text, pos);
        out.push_back(cp < 0x80 ? static_cast<unsigned char>(cp) : '?');
    }
    return out;
}

std::string Base64Encode(const Bytes& _bytes) {
    std::string out(4 * ((_bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), _bytes.data(),
                                        static_cast<int>(_bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

// Strict standard base64 with padding: EVP_DecodeBlock alone would skip blanks and keep pad bytes.
std::optional<Bytes> Base64Decode(std::string_view _text) {
    if (_text.empty() || _text.size() % 4 != 0) return std::nullopt;
    size_t pads = 0;
    while (pads < 2 && _text[_text.size() - 1 - pads] == '=') ++pads;
    for (size_t i = 0; i < _text.size() - pads; ++i) {
        const char c = _text[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '/';
        if (!ok) return std::nullopt;
    }
    Bytes out(_text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(_text.data()),
                                        static_cast<int>(_text.size()));
    if (written < 0) return std::nullopt;
    out.resize(static_cast<size_t>(written) - pads);
    return out;
}

struct KeyAndIv {
    unsigned char bytes[AES_KEY_BYTES + AES_IV_BYTES];
    const unsigned char* Key() const { return bytes; }
    const unsigned char* Iv() const { return bytes + AES_KEY_BYTES; }
};

std::optional<KeyAndIv> Derive(std::string_view _salt, std::string_view _password) {
    // A derivation costs about 1.5 ms and every record and table always uses the same salt and
    // password, so each pair is derived once per run.
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, KeyAndIv, std::less<>> derived;
    std::pair<std::string, std::string> id{std::string(_salt), std::string(_password)};
    const std::lock_guard<std::mutex> guard(lock);
    if (const auto it = derived.find(id); it != derived.end()) return it->second;
    const Bytes salt = AsciiBytes(_salt);
    KeyAndIv out{};
    if (PKCS5_PBKDF2_HMAC(_password.data(), static_cast<int>(_password.size()), salt.data(),
                          static_cast<int>(salt.size()), PBKDF2_ITERATIONS, EVP_sha1(), sizeof(out.bytes),
                          out.bytes) != 1) {
        return std::nullopt;
    }
    derived.emplace(std::move(id), out);
    return out;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* _ctx) const { EVP_CIPHER_CTX_free(_ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

std::optional<Bytes> RunCipher(const Bytes& _in, const KeyAndIv& _keys, bool _encrypt) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, _keys.Key(), _keys.Iv(),
                                  _encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    Bytes out(_in.size() + AES_BLOCK_BYTES);
    int length = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &length, _in.data(), static_cast<int>(_in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out.data() + length, &tail) != 1) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(length + tail));
    return out;
}

}  // namespace

std::string Util::Md5Sum(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0x0F];
    }
    return out;
}

std::string Util::AESEncrypt256(std::string_view _input, std::string_view _salt, std::string_view _key) {
    const auto keys = Derive(_salt, _key);
    if (!keys) return {};
    const auto cipher = RunCipher(Utf8ToUtf16Le(_input), *keys, true);
    return cipher ? Base64Encode(*cipher) : std::string();
}

std::string Util::AESDecrypt256(std::string_view _input, std::string_view _salt, std::string_view _key) {
    const auto cipher = Base64Decode(_input);
    if (!cipher || cipher->empty() || cipher->size() % AES_BLOCK_BYTES != 0) return {};
    const auto keys = Derive(_salt, _key);
    if (!keys) return {};
    const auto plain = RunCipher(*cipher, *keys, false);
    if (!plain) return {};
    return Utf16LeToUtf8(*plain).value_or(std::string());
}
