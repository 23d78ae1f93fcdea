// Stands in for the mouse driver's header in the folders above the console, which reach the
// mouse through the console's functions (M_PRESSES, M_ROW, ISBUTTON ...) instead.
#error "the mouse is reached through the console (console/console.h), not platform/mouse_driver.h"
