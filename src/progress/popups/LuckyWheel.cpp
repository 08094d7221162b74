// The lucky wheel's draw and stop plan.
#include "progress/popups/LuckyWheel.h"

namespace LuckyWheel {

int PrizeIndex(int _r) {
    int sum = 0;
    for (int i = 0; i < SEGMENT_CNT; ++i) {
        sum += ARR_CHANCE[i];
        if (sum >= _r) return i;
    }
    return SEGMENT_CNT - 1;
}

int Normalize(int _angle) {
    const int a = _angle % FULL_TURN;
    return a < 0 ? a + FULL_TURN : a;
}

int PlanStartSpeed(int _angle, int _k) {
    // p is where the pointer sits measured clockwise on the wheel; each frame of motion moves it on
    // by that frame's speed. The first speed at or above the minimum that leaves p inside the
    // segment's safe band is the one to start from.
    const int a = Normalize(_angle);
    int p = FULL_TURN - a + SPEED_STEP;
    if (p > FULL_TURN) p -= FULL_TURN;
    const int low = FULL_TURN - (ANGLE_OFFSET * TENTHS * _k + ANGLE_OFFSET * TENTHS - EDGE_MARGIN);
    const int high = FULL_TURN - (ANGLE_OFFSET * TENTHS * _k + EDGE_MARGIN);
    int s = SPEED_STEP;
    for (;;) {
        s += SPEED_STEP;
        p += s;
        if (p > FULL_TURN) p -= FULL_TURN;
        const int m = p % FULL_TURN;
        if (m > low && m <= high && s >= MIN_START_SPEED) return s;
    }
}

int RestAngle(int _angle, int _speed) {
    int a = _angle;
    for (int s = _speed; s > 0; s -= SPEED_STEP) a -= s;
    return Normalize(a);
}

int SegmentAt(int _angle) {
    return Normalize(_angle) / (ANGLE_OFFSET * TENTHS);
}

}  // namespace LuckyWheel
