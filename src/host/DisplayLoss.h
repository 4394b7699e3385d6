#pragma once
// The end of the client when the window's X server connection is lost (the window destroyed
// from outside, the server gone). Xlib's own handler would call exit(), which destroys static
// objects under the slots' live threads and drops the records still queued for writing; the
// client ends through its own exit instead: records written, output flushed, then _exit(1).
namespace qel {

// Installs the handler (process-wide; the window thread's X connection is the one watched).
void endOnDisplayLoss();

}  // namespace qel
