#pragma once

namespace fb { class Connection; }

namespace training {

// Training plans of the year 2010 on the sample courses, in the caller's transaction.
void addSamplePlans(fb::Connection &db);

}
