// Every timing of the town screen's animations in one table: seconds, or frames of 1/60 s where
// the animation steps once a frame.
#pragma once

namespace TownTiming {

// The town's title shows this long at a first visit, then fades over TITLE_FADE.
inline constexpr float TITLE_SECONDS = 2.0f;
inline constexpr int TITLE_FADE_FRAMES = 10;
// The coins that burst from a house collected (real time).
inline constexpr float PARTICLE_SECONDS = 2.0f;
// A finished house pops up over RISE frames; at RISE_EVENT_FRAME it counts as shown.
inline constexpr int RISE_FRAMES = 24;
inline constexpr int RISE_EVENT_FRAME = 16;
// A townsperson's bubble line stays SPEAK; an arrival fades in over ARRIVAL.
inline constexpr float NPC_SPEAK_SECONDS = 3.0f;
inline constexpr float NPC_ARRIVAL_SECONDS = 0.2f;
// The stage strip: a fling settles after SETTLE; the play mark bobs over PLAY_MARK.
inline constexpr float STRIP_SETTLE_SECONDS = 0.1f;
inline constexpr float PLAY_MARK_SECONDS = 0.1f;

}  // namespace TownTiming
