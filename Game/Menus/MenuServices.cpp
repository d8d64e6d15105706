#include "Game/Menus/MenuServices.h"

void menMarkWatchedDataTypes(void) {}
