// Above dosfs the DOS kernel header must not be reachable.
#include "platform/dos/dos.h"
