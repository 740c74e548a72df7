#pragma once

namespace ds { class LineRefused; }

namespace lines {

// Tells the clerk of a line a save refused (after the save ended, nothing
// stored): the line made current by its rule, then the refusal as a warning.
void say(const ds::LineRefused &refusal);

}
