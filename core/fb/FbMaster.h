#pragma once

namespace Firebird { class IMaster; }

namespace fb {

// The client library's master interface. Before its first use the embedded
// engine gets a lock folder this user can write: Debian's /tmp/firebird
// belongs to the firebird group, so other users would be refused.
Firebird::IMaster *master();

}
