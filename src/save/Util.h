// Small helpers used across the game: digests and the record cipher, big-number text, durations and days.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <gmpxx.h>

namespace engine {
class Node;
class AudioClip;
}  // namespace engine

class Util {
public:
    // MD5 of the UTF-8 bytes, 32 upper-case hexadecimal digits.
    static std::string Md5Sum(std::string_view strToEncrypt);
    // AES-256-CBC over the UTF-16LE bytes of _input; key and IV from PBKDF2-HMAC-SHA1 (1000 rounds)
    // of password _key and salt _salt. Returns base64.
    static std::string AESEncrypt256(std::string_view _input, std::string_view _salt, std::string_view _key);
    // The inverse; the empty text when _input is not base64, not whole blocks, badly padded or not
    // UTF-16LE text.
    static std::string AESDecrypt256(std::string_view _input, std::string_view _salt, std::string_view _key);

    // "999", "1.23K", "15.0aa": at most three significant digits, cut and never rounded.
    static std::string BigIntegerToString(const mpz_class& _n, int _limit = 1000);
    // Decimal text, or normalized scientific notation ("1.5E+20"); the empty text is 0.
    // Throws std::invalid_argument on anything else.
    static mpz_class BigIntegerParse(std::string_view _text);
    // The letters of unit index _u (4 = "aa", 5 = "ab", 680 = "aaa"); the letter units of
    // BigIntegerToString.
    static std::string LetterUnit(int64_t _u);
    static const std::array<std::string, 26> ARR_NUM_TEXT;

    // "01:15", "01:01:01".
    static std::string SecToStr(int _t);
    // "59s", "1m 30s", "2h 2m".
    static std::string SecToStrEx(int _t);
    // Whole seconds between _ticks and now, ahead or behind.
    static int GetRemainTime(int64_t _ticks);
    // Whether moment _t lies on an earlier local date than now (false for moments not before now).
    static bool IsOver1Day(int64_t _t);

    // Opens the mail composer on "mailto:{0}?subject={1}&body={2}".
    static void OpenMail(std::string_view _to, std::string_view _subject, std::string_view _body);
    // "%20" for spaces, UTF-8 percent escapes for everything but unreserved characters.
    static std::string EscapeURL(std::string_view _text);
    // Asks the platform to quit the application.
    static void Exit();
    // Whether the rectangles of two screen elements overlap (shared edges do not count).
    static bool IsOverlaps(const engine::Node& _t1, const engine::Node& _t2);

    // The effect "Sound/{_name}", unless it already plays and is short of a quarter of its length:
    // rapid repeats start once per quarter clip. Defined in sound/UtilSound.cpp.
    static void PlaySoundEff(std::string_view _name, float _volume);
    static void PlaySoundEff(const std::shared_ptr<engine::AudioClip>& _clip, float _volume);
};
