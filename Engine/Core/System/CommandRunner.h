#pragma once
// Running a command and waiting for it, without a shell: the text is split
// into arguments (blanks separate them, double quotes group them), the first
// names the program (searched in PATH when it holds no "/"), and nothing in
// the text can change what runs.
//
//   const INDEX iCode = sysRunCommand("encoder \"My Sound.wav\" /S /T out.xma");

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Containers/StaticStackArray.h"

// The program's exit code; 127 when it cannot be started (or the text names
// no program), 128 plus the signal for a program a signal ended.
INDEX sysRunCommand(const char *strCommand);
// The arguments the text splits into.
void sysSplitCommand(const char *strCommand, CStaticStackArray<CString> &astrArguments);

// Console function: runs the command and gives its exit code. It starts
// programs, so it carries the console mark: world scripts and macros cannot
// call it.
INDEX sysExecute(const CString &strCommand);
