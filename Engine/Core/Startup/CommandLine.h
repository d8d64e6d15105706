#pragma once
// The program's command line: the text it was started with, split once at
// entry into at most 99 arguments. Entry 0 stands for the program itself.
//
// Splitting rules: only the blank and the line feed separate; a double quote
// opens an argument that runs to the next double quote (or the end) and keeps
// its blanks; quotes are never part of an argument and there is no escape
// character. Only the first 1023 characters are split, and arguments past the
// 99th are dropped; what was left out is counted and reported in the log.
//
//   for (INDEX i = 1; i < sysGetArgumentCount(); i++) Use(sysGetArgument(i));

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

#define CMD_MAXLENGTH   1023  // characters of a command line that are split
#define CMD_MAXENTRIES  100   // used vector entries, entry 0 included
#define CMD_VECTORSIZE  101   // the entry after the last used one stays null

// One split command line. The program has one (sys_clArguments); tests make
// their own.
class CCommandLine {
public:
  // Used entries including entry 0; 0 before the first split.
  INDEX cl_ctArguments = 0;
  // Into cl_achArgumentText; entry 0 and every entry past the count are null.
  char *cl_apchArguments[CMD_VECTORSIZE] = {};
  // Argument texts, each terminated. Splitting 1023 characters never needs
  // more: every argument but the last consumes a character beyond its text.
  char cl_achArgumentText[CMD_MAXLENGTH + 1] = {};
  // Arguments of the text that were dropped or cut short by the limits.
  INDEX cl_ctIgnored = 0;

  CCommandLine() = default;
  // The vector points into the object's own buffer.
  CCommandLine(const CCommandLine &) = delete;
  CCommandLine &operator=(const CCommandLine &) = delete;

  // Replaces the arguments with those of the text (null: none). A text longer
  // than CMD_MAXLENGTH is cut there, backing off to the start of a UTF-8
  // character so no character is split.
  void Split(const char *strCommandLine);
  // Argument i: the empty string below 0 or at or past the count; for 0 the
  // executable as an engine path; else a copy of the entry.
  CString GetArgument(INDEX iArgument) const;
  // The console-variable assignment ("+name value") at or after argument i:
  // its index, with the name (without "+") and the value (empty for a
  // trailing "+name"); the count when there is none. The next search starts
  // two further on. The assignment pass and every logged form of the command
  // line pair names and values through this alone.
  INDEX FindAssignment(INDEX iArgument, CString &strName, CString &strValue) const;
};

// ---- the program's command line, written once at entry

// Stores the raw text, splits it into sys_clArguments and stores the program
// path. Done by sysStartCore before the core main runs.
void sysSetCommandLine(const char *strCommandLine);
// Splits a text into the program's arguments.
void sysSplitCommandLine(const char *strCommandLine);

// The text as the entry passed it (not cut).
const CString &sysGetRawCommandLine(void);
// The executable's full system path; empty when the system would not say.
const CString &sysGetProgramPath(void);
// The argument count (entry 0 included) and argument i (see GetArgument).
INDEX sysGetArgumentCount(void);
CString sysGetArgument(INDEX iArgument);

// The "Command: " line of the log, with its line feed. Every logged form of
// the command line comes from here, so what must never reach a log is kept
// out in one place.
CString sysFormatCommandLogLine(void);
// The warning for arguments the limits left out, with its line feed; empty
// when none were.
CString sysFormatIgnoredArgumentsLine(void);

// A command line from a C argument vector: arguments 1 onwards joined with
// single blanks, so that splitting it gives them back. An argument that is
// empty or holds a blank or a line feed is put in double quotes. Double quotes
// can never be part of an argument, so they are removed from it (the argument
// stays one argument) and a warning names its index. Arguments that would take
// the line past the INDEX range are left out.
CString sysBuildCommandLine(INDEX ctArguments, const char *const *astrArguments);

extern CCommandLine sys_clArguments;
