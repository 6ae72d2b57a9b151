// The verbose report (-v): conflicts, the grammar with its cross-references, and every
// state with its items and actions.
#pragma once

void write_verbose_report();
