#pragma once

class TDM_db_seikyu;

namespace billing {
// Registers the site picker and the extra-item picker of the masters as the
// pickers of the billing module's code fields.
void installPickers(TDM_db_seikyu &dm);
}
