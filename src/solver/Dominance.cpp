// The talon's reach as an order between positions, and the argument that passing over a position below
// one already met keeps every win.
//
// Say position Q is above P when both are the same but for the talon's top, and stock taps alone bring
// Q's talon to P's (then both are keyed alike only when taps lead back from P to Q too). Every move the
// search makes from P it makes from Q: the cards within reach from Q are those from P and perhaps more,
// and each rule that asks which cards are within reach (a King ready, a card a card brought down could
// use, a variant's moves) allows more, never less, with more of them; nothing else it asks sees the talon's
// top. A move from the stock or talon sets the talon's top beneath the card taken, wherever it stood, so
// both lead to one position; any other move leaves the stock and talon alone, and so do the safe and twin
// moves, the cards sent home at once and the waits after it, so Q's move leads above P's. A line that wins
// from P therefore has one as long from Q.
//
// So the search may pass over P when Q is in its table, and take P out of it again. At the end of a search
// that runs dry, every position in the table is deadlocked or has had each of its moves lead into the
// table, to a deadlocked position, or to one passed over below a position then in the table, which still
// is. Take a position won in the fewest moves among those in the table and those passed over: one passed
// over lies below one in the table won in as few; that one is not deadlocked, and its first move leads
// to one of them won in fewer, which cannot be. So none of them is won, the start among them. An earlier
// search that stops short takes its unfinished positions out of the table, and the later one walks their
// line again to put them back (Search); it never passes one of those over, or the line beyond it would
// stay out of the table.
#include "solver/Dominance.h"

#include <array>

namespace solver {

namespace {

constexpr int DRAW_THREE = 3;

}  // namespace

bool TalonDominated(const PositionKey& _key, int _sequenceLength, const SeenTable& _seen) {
    const int pointer = KeyPointer(_key);
    std::array<PositionKey, CARDS> above;
    size_t count = 0;
    if (pointer == 0) {
        // On the turned talon's cycle every other talon's top reaches it by taps, past the last card.
        for (int top = 1; top < _sequenceLength; ++top) {
            if (top % DRAW_THREE != 0) above[count++] = WithKeyPointer(_key, top);
        }
    } else {
        // Off it, the tops three, six... cards fewer reach it.
        for (int top = pointer - DRAW_THREE; top > 0; top -= DRAW_THREE)
            above[count++] = WithKeyPointer(_key, top);
    }
    return _seen.ContainsAny(std::span(above).first(count));
}

}  // namespace solver
