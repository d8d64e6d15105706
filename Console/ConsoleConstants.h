#pragma once
// String settings of the console and the remote console.

#include "Engine/Base/Text/String.h"

// Message kinds shown in the open console and in its last lines.
extern CString con_strMainFilter;
extern CString con_strLastLinesFilter;
// Greeting of the telnet remote-console server.
extern CString rcts_strWelcomeNote;
