/*
 * Defines the string settings that the header declares, both starting empty.
 */
#include "Game/Menus/MenuConstants.h"

CString men_strServerFilterLevel;
CString dbg_strMarkedDataTypes;
