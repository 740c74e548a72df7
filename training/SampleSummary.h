#pragma once

namespace fb { class Connection; }

namespace training {
// Two guards for the hours summary of January 2011: one who left on
// 2011/01/14 after attending a record of the 5th, one with no training.
void addSampleSummaryGuards(fb::Connection &db);
}
