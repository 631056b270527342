// The monotonic clock as the code under test reads it, in the test's hand.
// A program that links this defines clock_gettime itself and exports it,
// so a library it loads binds to this one too. CLOCK_MONOTONIC, read on any
// thread but the one that took control (the test's own), then answers the
// real time moved on by what advance() added, and stands still while held.
// Before any control call it is the real clock. Every other clock, and the
// controlling thread, read the real one, so the test's own waits keep the
// real time.
#pragma once

#include <chrono>

namespace controlled_clock {

// The calling thread takes control (the first call does; the same thread
// must make every later one).
void advance(std::chrono::milliseconds by);
void hold();
void run();  // on from where it stood, never back

// Reads of the controlled clock so far: the code under test reads it once
// or more per turn of its loops, so these count its turns.
long reads();

// Held while in scope, so a failed assertion cannot leave it standing.
class Held {
public:
    Held() { hold(); }
    ~Held() { run(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

}  // namespace controlled_clock
