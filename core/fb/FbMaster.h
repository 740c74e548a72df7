#pragma once

namespace Firebird { class IMaster; }

namespace fb {

// The client library's master interface. Before its first use the embedded
// engine gets a lock folder this user can write: Debian's /tmp/firebird
// belongs to the firebird group, so other users would be refused.
Firebird::IMaster *master();

// The client library ends the process on SIGTERM and SIGINT from a thread of
// its own, which races the program's own database work (and deadlocks in the
// C library when an attachment is under way). A program that ends itself in
// order on those signals calls this once: the library's shutdown on a signal
// is then refused, any other shutdown goes ahead.
void leaveSignalsToTheProgram();

}
