// The terminal going away under a program run by e2e::PtySession: the session's side of the
// pty (the master) is closed, as when a terminal window is closed or a remote link drops.
#pragma once

namespace fault {

// Replaces the one descriptor of this process open on /dev/ptmx, the master of the only live
// session, by /dev/null: the master is closed at once, and the session's later reads find no
// output. The session must have been started as a session leader (a shell-like parent would
// hold the master too). False when no such descriptor, or more than one, is open.
bool close_terminal_side();

}  // namespace fault
