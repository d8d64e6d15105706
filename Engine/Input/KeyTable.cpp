/*
 * Defines the shared key table, with one record per key code.
 */
#include "Engine/Input/KeyTable.h"

SKeyRecord inp_akrKeys[INP_KEY_COUNT];
