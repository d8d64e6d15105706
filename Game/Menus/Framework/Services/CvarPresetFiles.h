#pragma once
// Files of console-variable assignments, one "name = value;" a line: the
// quality presets and the defaults of the customise screens. They are read
// into lists of (variable, value text) records, compared with the variables
// as they are now, and executed through the main console, whose job it is
// to run them. Lines without "=" are passed over; a line's value is the
// text after its first "=" without its last character (the ";"), trimmed.
// A file that cannot be opened or read logs its error and keeps what was
// read before it. Main thread only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/StaticStackArray.h"
#include "Game/Menus/Framework/Widget.h"

// Appends one record per assignment of the file: the name in wco_strName,
// the value text in wco_strValue.
void cvarReadFileAssignments(const char *strFile, CStaticStackArray<CWidgetCvarOption> &awcoList);
// Appends one record per variable whose value, read as a number, differs
// from the file's by more than 0.00001: the name, the current value text in
// wco_strValue and the file's in wco_strDefaultQualityValue. A text that
// reads as no number counts as 0.
void cvarCompareWithFile(const char *strFile, CStaticStackArray<CWidgetCvarOption> &awcoDifferences);
// Runs every line of the file that holds "=" as it stands through the main
// console. Without a main console the code guard trips. The script function
// "menExecuteCvars" (a console function: level content cannot call it).
void cvarExecuteFile(const char *strFile);
// Each record's value text becomes its variable's current value text (empty
// for a variable that is not declared).
void cvarReadCurrentValues(CStaticStackArray<CWidgetCvarOption> &awcoList);
// Runs "<name>=<value>" for each record through the main console.
void cvarExecuteAssignments(const CStaticStackArray<CWidgetCvarOption> &awcoList);
// Whether some variable's current value, read as a number, differs from its
// record's by more than 0.00001.
BOOL cvarAnyDiffers(const CStaticStackArray<CWidgetCvarOption> &awcoList);
