// The masked big integer.
#include "save/INT.h"

#include <limits>
#include <stdexcept>

#include "engine/Clock.h"
#include "save/UtilBigNumber.h"

namespace {

mpz_class BigFromLong(int64_t _v) {
    return mpz_class(static_cast<long>(_v));
}

}  // namespace

INT::INT(const mpz_class& _a) : key(engine::Clock::Main().LocalTicks()) {
    num = _a ^ BigFromLong(key);
}

mpz_class INT::Num() const {
    return num ^ BigFromLong(key);
}

INT::operator int32_t() const {
    const mpz_class value = Num();
    if (!value.fits_sint_p() || value < std::numeric_limits<int32_t>::min() ||
        value > std::numeric_limits<int32_t>::max()) {
        throw std::overflow_error("value " + value.get_str() + " does not fit in 32 bits");
    }
    return static_cast<int32_t>(value.get_si());
}

int64_t INT::ToClampedLong() const {
    const mpz_class value = Num();
    if (value.fits_slong_p()) return value.get_si();
    return value < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

std::string INT::ToString() const {
    return Num().get_str();
}

INT INT::Parse(std::string_view _value) {
    return INT(Util::BigIntegerParse(_value));
}

mpz_class INT::Divide(const mpz_class& _a, const mpz_class& _b) {
    if (_b == 0) throw std::domain_error("division by zero");
    mpz_class q;
    mpz_tdiv_q(q.get_mpz_t(), _a.get_mpz_t(), _b.get_mpz_t());
    return q;
}
