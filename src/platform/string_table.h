// The program's string table: the user-interface texts, keyed by their numbers. The texts live
// in resources/strings.tsv and are compiled in at build time.
#pragma once

namespace tnl {

// The UTF-8 text with this number; the empty text for a number the table does not hold.
const char* LoadString(unsigned id);

}  // namespace tnl
