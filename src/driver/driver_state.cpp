/*
 * Defines the single DriverState instance that the driver's files share.
 */
#include "driver/driver_state.h"

DriverState Driver;
