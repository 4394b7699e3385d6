#pragma once
// The signals that ask the client to close (SIGTERM: a plain kill, a system shutting down;
// SIGINT: an interrupt from the terminal; SIGHUP: the terminal gone) end it as its window's close
// does: the frame loop ends after its frame and the process ends through its own exit (the slots'
// kept writes tried, a waiting password sealed, the key in place, the records written). The
// handler notes the first signal: the frame loop reads the note once per frame, and a frame never
// waits longer than its pacing sleep (the frame time, a second at the most) and the frame-rate
// cap.
//
// One request to close is one end: a closing signal that comes within kSameRequestMs of the
// end's start (the first closing signal, the window's close, an exit dialog) is the same request
// and is let go (a terminal's close sends SIGHUP twice, the shell's and the kernel's). One that
// comes later ends the process at once, by the signal's default action, however the end began.
//
// A closing signal ignored when the process started (nohup, a background job of a script) stays
// ignored. SIGPIPE is ignored for the whole process: a write to a pipe whose reader has gone (a
// standard output or error piped to a program that ended) fails and is dropped, and the end goes
// on.
#include <cstdint>

namespace qel {

// How long after the end's start a closing signal is still the request that began it.
inline constexpr int64_t kSameRequestMs = 2000;

// Takes the process's signals for the client (process-wide, once, before any thread starts): the
// handler of the closing signals not ignored at the start, and SIGPIPE ignored.
void takeProcessSignals();
// The closing signal that arrived, or 0 while none has.
int closingSignal();
// The signal's name ("SIGTERM"), of a closing signal.
const char* closingSignalName(int signal);
// The process's end has begun (the first call counts; a closing signal that began it has counted
// already). Safe in a signal handler.
void noteEndStarted();

}  // namespace qel
