#pragma once
// The information file of a recorded demo (its base name and ".nfo"): the
// UTF-8 signature, then the lines NAME="<name>" and TIMESTAMP="<time>",
// each ended by CR LF. The file is outside text: the reader skips every
// line that does not scan, the last good NAME and TIMESTAMP win.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Time/Time.h"

class CExceptionContext;
class CStream;
class CWidget;

#define MEN_DEMO_INFO_EXTENSION ".nfo"
// The longest information file read; anything longer is refused unread.
#define MEN_DEMO_INFO_MAX_BYTES (64 * 1024)

// What an information file says.
struct SDemoInfo {
  CString di_strName;
  // The text of the last good time stamp as written ("YYYY/MM/DD hh:mm:ss",
  // local time), and that time read as UTC; empty and 0 without one.
  CString di_strTimestamp;
  Time di_tmTimestamp{0};
};

// Reads the lines of the stream to its end into the information (cleared
// first). A read error stays pending.
void menReadDemoInfo_t(CExceptionContext &ec, CStream &strm, SDemoInfo &di);
// Opens the file ("rU"), refuses one over MEN_DEMO_INFO_MAX_BYTES and reads
// it. A failure stays pending.
void menReadDemoInfoFile_t(CExceptionContext &ec, const char *strFile, SDemoInfo &di);
// The name as it is stored: a double quote would end the quoted value early
// and a line end would start another line, so each becomes an apostrophe or
// a blank.
CString menStorableDemoName(const char *strName);
// Replaces the file with the signature, the name line and, when the time
// stamp text is not empty, the time stamp line.
void menWriteDemoInfoFile_t(CExceptionContext &ec, const char *strFile, const char *strName,
                            const char *strTimestamp);

// Renames the demo of a row (its CGameDemoCustomData) by writing its
// information file anew with the new name and the time stamp it had. FALSE
// when the file cannot be read or written (the reason logged as an error;
// nothing is written when it cannot be read), and with the code guard for a
// row without demo data or without a base name.
BOOL menRenameGameDemoItem(CWidget *pwidItem, const char *strNewName);
