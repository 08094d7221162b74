// The record cipher taken out for fuzzing: a sealed text is its envelope in the clear, so the fuzzer
// reaches the envelope and the payload readers instead of stopping at the cipher. MD5 stays real.
#include <openssl/evp.h>

#include "data/UtilCrypto.h"

std::string Util::Md5Sum(std::string_view strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0x0F];
    }
    return out;
}

std::string Util::AESEncrypt256(std::string_view _input, std::string_view, std::string_view) {
    return std::string(_input);
}

std::string Util::AESDecrypt256(std::string_view _input, std::string_view, std::string_view) {
    return std::string(_input);
}
