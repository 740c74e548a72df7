#pragma once

#include "FbConnection.h"

namespace fb {

// While one lives, the statements a connection's queries prepare are kept
// when the queries end, and a later query of the same text takes one instead
// of preparing again: a run that repeats the same reads and writes per item
// prepares each once. Scopes may nest; the last one releases them.
class StatementReuse {
public:
    explicit StatementReuse(Connection &c);
    ~StatementReuse();
    StatementReuse(const StatementReuse &) = delete;
    StatementReuse &operator=(const StatementReuse &) = delete;

private:
    const Connection *m_c;
};

}
