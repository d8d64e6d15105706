#pragma once
// The information file of a recorded demo (its base name and ".nfo"): the
// UTF-8 signature, then the lines NAME="<name>" and TIMESTAMP="<time>",
// each ended by CR LF.

#include "Engine/Base/Types.h"

class CWidget;

#define MEN_DEMO_INFO_EXTENSION ".nfo"

// Renames the demo of a row (its CGameDemoCustomData) by writing its
// information file anew with the new name and the time stamp it had. FALSE
// when the file cannot be read or written (the reason logged as an error;
// nothing is written when it cannot be read), and with the code guard for a
// row without demo data.
BOOL menRenameGameDemoItem(CWidget *pwidItem, const char *strNewName);
