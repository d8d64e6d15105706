#pragma once
// Lists of program keys: the pretouch list that gates the precompile and
// drives the warm-up, and the per-level lists that recording writes. One key
// a line, eight upper-case hexadecimal digits, CR LF when written.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include <vector>

#define SHA_PRETOUCH_LIST_FILE "temp:/ShaderCache/PretouchShaders.lst"
// Lines longer than this are no keys; list files larger than this are read
// no further.
#define SHA_KEY_LIST_MAX_LINE 64
#define SHA_KEY_LIST_MAX_FILE (4 * 1024 * 1024)

// The keys of a list text in their order; lines that are not eight
// hexadecimal digits (blanks around them aside) are skipped.
void shaParseKeyList(const char *pchText, size_t ctText, std::vector<ULONG> &aulKeys);
// The text of a list.
CString shaFormatKeyList(const std::vector<ULONG> &aulKeys);
// The keys of a list file (an engine path); a missing or unreadable one gives
// none.
void shaReadKeyListFile(const char *strFile, std::vector<ULONG> &aulKeys);

// The file the pretouch list is read from (the project's start-up sets it).
void shaSetPretouchListFile(const char *strFile);
// (Re)reads the pretouch list when pretouching is 1, else empties it.
void shaLoadPretouchList(void);
BOOL shaIsInPretouchList(ULONG ulKey);
const std::vector<ULONG> &shaGetPretouchList(void);
// Logs how many listed keys belong to programs of the device.
void shaReportPretouchList(void);
// Adds the keys of the programs used since recording started to a list file
// (an engine path), sorted, keeping the keys it had.
void shaMergeShaderList(const char *strFile);
