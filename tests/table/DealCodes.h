// Short names for card codes in deal positions written out by hand.
#pragma once

#include "model/Card.h"

namespace deal_codes {

constexpr eSUIT_TYPE S = eSUIT_TYPE::spade;
constexpr eSUIT_TYPE D = eSUIT_TYPE::diamond;
constexpr eSUIT_TYPE H = eSUIT_TYPE::heart;
constexpr eSUIT_TYPE C = eSUIT_TYPE::club;

constexpr int Up(eSUIT_TYPE _suit, int _number) {
    return CardCode::Make(true, _suit, _number);
}
constexpr int Down(eSUIT_TYPE _suit, int _number) {
    return CardCode::Make(false, _suit, _number);
}

}  // namespace deal_codes
