#pragma once
// The signals that ask the client to close (SIGTERM: a plain kill, a system shutting down;
// SIGINT: an interrupt from the terminal; SIGHUP: the terminal gone) end it as its window's close
// does: the frame loop ends after its frame and the process ends through its own exit (the slots'
// kept writes tried, a waiting password sealed, the key in place, the records written). The
// handler only notes the signal: the frame loop reads the note once per frame, and a frame never
// waits longer than its pacing sleep (the frame time, a second at the most) and the frame-rate
// cap. A second closing signal ends the process at once, by the signal's own default action.
//
// A closing signal ignored when the process started (nohup, a background job of a script) stays
// ignored.
namespace qel {

// Installs the handler of the three signals, but for those ignored at the start (process-wide).
void endOnClosingSignals();
// The closing signal that arrived, or 0 while none has.
int closingSignal();
// The signal's name ("SIGTERM"), of a closing signal.
const char* closingSignalName(int signal);
// The three signals' actions of the start put back: a signal that arrives while the client ends
// ends it at once, and one ignored at the start stays ignored.
void restoreClosingSignals();

}  // namespace qel
