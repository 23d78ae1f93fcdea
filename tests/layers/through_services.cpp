// The ways in that the upper layers use compile with the same flags.
#include "console/console.h"
#include "dosfs/dosfs.h"
#include "dosfs/tables.h"
