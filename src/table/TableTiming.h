// Every timing of the card table's animations in one table: seconds of game time, or frames of
// 1/60 s where the animation steps once a frame.
#pragma once

namespace TableTiming {

// A card: its flight to a pile, each half of its turn, the shake of a drop that is refused.
inline constexpr int CARD_MOVE_FRAMES = 5;
inline constexpr int CARD_FLIP_HALF_FRAMES = 6;
inline constexpr int CARD_SHAKE_FRAMES = 5;
// The ring where a finger touched the table.
inline constexpr int TOUCH_FRAMES = 18;

// The deal waits this long before the cards fly; the play-time label ticks first after
// TIMER_FIRST, then every TIMER_STEP.
inline constexpr double DEAL_PAUSE_SECONDS = 0.1;
inline constexpr double TIMER_FIRST_SECONDS = 0.1;
inline constexpr double TIMER_STEP_SECONDS = 0.5;
// The score that rises from a card that scored.
inline constexpr int SCORE_POPUP_FRAMES = 36;
// A townsperson's line over a bonus deal.
inline constexpr float NPC_LINE_SECONDS = 3;

// The hint: the slide (a fixed time whatever the frame rate), the hold at the target, the rest
// before it slides again.
inline constexpr double HINT_SLIDE_SECONDS = 1;
inline constexpr double HINT_HOLD_SECONDS = 0.2;
inline constexpr double HINT_REST_SECONDS = 0.1;
// The move is shown this many times, then the table is as it was and takes taps again.
inline constexpr int HINT_SHOWS = 2;
// The shuffle: the pause between its two halves, the wait before play goes on.
inline constexpr double SHUFFLE_PAUSE_SECONDS = 0.1;
inline constexpr double SHUFFLE_END_SECONDS = 1;
// Auto-complete: one card home after another, then a pause before the win.
inline constexpr double AUTO_CARD_SECONDS = 0.05;
inline constexpr double AUTO_END_SECONDS = 0.2;

// The win: the cards leave the foundations one after another, then the show runs SHOW_SECONDS
// unless it is tapped; its banner comes in, then pulses; the second show's cards fly in.
inline constexpr double FOUNDATION_GAP_SECONDS = 0.05;
inline constexpr double SHOW_SECONDS = 5;
inline constexpr int BANNER_IN_FRAMES = 20;
inline constexpr int BANNER_PULSE_FRAMES = 60;
inline constexpr int SHOW_TWO_FLY_FRAMES = 30;  // "result01" at double speed

}  // namespace TableTiming
