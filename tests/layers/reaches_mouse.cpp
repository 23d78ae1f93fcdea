// Above the console the mouse driver header must not be reachable.
#include "platform/mouse_driver.h"
