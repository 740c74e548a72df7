#pragma once

namespace fb { class Connection; }

namespace training {
// Guidance plans of January 2011 at the demonstration sites, with the
// guidance contents of the site's work category and target guards; one
// plan is linked to the control record with the most placed guards and
// holds twelve targets. Runs in the caller's transaction; the guidance
// contents must be stored.
void addSampleGuidancePlans(fb::Connection &db);
// Guidance records of January 2011 with times and targets, most of them read
// from the guidance plans (after addSampleGuidancePlans), one linked to its
// plan's control record.
void addSampleGuidanceRecords(fb::Connection &db);
}
