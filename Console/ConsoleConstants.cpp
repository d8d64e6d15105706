/*
 * Starting values; the last-lines filter differs from the main one in leaving out Log.
 */
#include "Console/ConsoleConstants.h"

CString con_strMainFilter = "Info|Log|Warning|Error|Fatal";
CString con_strLastLinesFilter = "Info|Warning|Error|Fatal";
CString rcts_strWelcomeNote = "RCon telnet server";
