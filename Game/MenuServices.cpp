/*
 * Defines one function that does nothing when called.
 */
#include "Game/MenuServices.h"

void menMarkWatchedDataTypes(void) {}
