// Digests and the record cipher: what seals packaged data files and save records alike.
#pragma once

#include <string>
#include <string_view>

namespace Util {

// MD5 of the UTF-8 bytes, 32 upper-case hexadecimal digits.
std::string Md5Sum(std::string_view strToEncrypt);
// AES-256-CBC over the UTF-16LE bytes of _input; key and IV from PBKDF2-HMAC-SHA1 (1000 rounds)
// of password _key and salt _salt. Returns base64.
std::string AESEncrypt256(std::string_view _input, std::string_view _salt, std::string_view _key);
// The inverse; the empty text when _input is not base64, not whole blocks, badly padded or not
// UTF-16LE text.
std::string AESDecrypt256(std::string_view _input, std::string_view _salt, std::string_view _key);

}  // namespace Util
