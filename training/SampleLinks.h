#pragma once

namespace fb { class Connection; }

namespace training {
// Links for the control edit window's pickers: the first training record of
// two demonstration days linked to the control record of that day with the
// most placed guards; beside the guidance plan and record linked to a
// control record, an unlinked copy of each at the same site and day. Runs in
// the caller's transaction, after the guidance records.
void addSampleControlLinks(fb::Connection &db);
}
