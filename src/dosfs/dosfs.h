#pragma once
// DOS and file services: drives, directories and file search, text-file line I/O, and the
// string and array helpers.
#include "dosfs/drives.h"
#include "dosfs/files.h"
#include "dosfs/replace.h"
#include "dosfs/strings.h"
#include "dosfs/textfile.h"
