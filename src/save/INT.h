// A count that is never held in the clear: an arbitrary-precision integer masked with the clock.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include <gmpxx.h>

// Every result is a new INT with a new mask (the clock's ticks when it is made). Operators take
// INT, any built-in integer or mpz_class on either side and work on the plain values.
class INT {
public:
    INT() = default;  // value 0
    INT(const mpz_class& _a);
    template <std::integral I>
    INT(I _a) : INT(mpz_class(Wide(_a))) {}

    // Throws std::overflow_error when the value does not fit in 32 bits.
    operator int32_t() const;
    operator mpz_class() const { return Num(); }
    int32_t ToInt() const { return static_cast<int32_t>(*this); }
    mpz_class ToBig() const { return Num(); }
    // Saturates at the 64-bit bounds (scores for the game services).
    int64_t ToClampedLong() const;

    std::string ToString() const;
    // Util::BigIntegerParse; throws std::invalid_argument on text that is not a number.
    static INT Parse(std::string_view _value);

    friend INT operator+(const INT& _a, const INT& _b) { return INT(_a.Num() + _b.Num()); }
    friend INT operator-(const INT& _a, const INT& _b) { return INT(_a.Num() - _b.Num()); }
    friend INT operator*(const INT& _a, const INT& _b) { return INT(_a.Num() * _b.Num()); }
    // Truncates toward zero; throws std::domain_error on a zero divisor.
    friend INT operator/(const INT& _a, const INT& _b) { return INT(Divide(_a.Num(), _b.Num())); }
    friend bool operator==(const INT& _a, const INT& _b) { return _a.Num() == _b.Num(); }
    friend bool operator<(const INT& _a, const INT& _b) { return _a.Num() < _b.Num(); }
    friend bool operator>(const INT& _a, const INT& _b) { return _a.Num() > _b.Num(); }
    friend bool operator<=(const INT& _a, const INT& _b) { return _a.Num() <= _b.Num(); }
    friend bool operator>=(const INT& _a, const INT& _b) { return _a.Num() >= _b.Num(); }
    INT operator-() const { return INT(mpz_class(-Num())); }
    INT& operator++() { return *this = *this + INT(1); }
    INT& operator--() { return *this = *this - INT(1); }
    INT operator++(int) {
        const INT old = *this;
        ++*this;
        return old;
    }
    INT operator--(int) {
        const INT old = *this;
        --*this;
        return old;
    }
    INT& operator+=(const INT& _b) { return *this = *this + _b; }
    INT& operator-=(const INT& _b) { return *this = *this - _b; }

    // Mixed operands: an integer or a big integer on either side.
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator+(const INT& _a, const B& _b) { return _a + INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator+(const B& _a, const INT& _b) { return INT(_a) + _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator-(const INT& _a, const B& _b) { return _a - INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator-(const B& _a, const INT& _b) { return INT(_a) - _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator*(const INT& _a, const B& _b) { return _a * INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator*(const B& _a, const INT& _b) { return INT(_a) * _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator/(const INT& _a, const B& _b) { return _a / INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend INT operator/(const B& _a, const INT& _b) { return INT(_a) / _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator==(const INT& _a, const B& _b) { return _a == INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator<(const INT& _a, const B& _b) { return _a < INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator<(const B& _a, const INT& _b) { return INT(_a) < _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator>(const INT& _a, const B& _b) { return _a > INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator>(const B& _a, const INT& _b) { return INT(_a) > _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator<=(const INT& _a, const B& _b) { return _a <= INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator<=(const B& _a, const INT& _b) { return INT(_a) <= _b; }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator>=(const INT& _a, const B& _b) { return _a >= INT(_b); }
    template <class B>
    requires std::integral<B> || std::same_as<B, mpz_class>
    friend bool operator>=(const B& _a, const INT& _b) { return INT(_a) >= _b; }

    // The stored fields, for tests that check the value is never held in the clear.
    int64_t MaskKey() const { return key; }
    const mpz_class& MaskedNum() const { return num; }

private:
    template <std::integral I>
    static auto Wide(I _a) {
        if constexpr (std::is_signed_v<I>) {
            return static_cast<long>(_a);
        } else {
            return static_cast<unsigned long>(_a);
        }
    }
    static mpz_class Divide(const mpz_class& _a, const mpz_class& _b);
    mpz_class Num() const;

    int64_t key = 0;
    mpz_class num;
};
