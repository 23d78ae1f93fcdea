// Stands in for the DOS kernel's header in the folders above dosfs, which reach files, drives
// and memory through the dosfs functions instead.
#error "the DOS kernel is reached through dosfs (dosfs/files.h, dosfs/drives.h, ...), not platform/dos/dos.h"
