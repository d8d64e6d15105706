#pragma once
// Which message kinds the console shows: the open console's lines (the main
// mask) and the overlay of recent lines (the last-lines mask), each parsed
// from a filter text such as "Info|Warning|Error".

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"

// Message kinds, with the bit values of the log levels.
enum ConsoleMessageType : INDEX {
  CMT_NONE = 0,
  CMT_LOG = 1,
  CMT_TRACE = 2,
  CMT_INFO = 4,
  CMT_DEBUG = 8,
  CMT_WARNING = 16,
  CMT_ERROR = 32,
  CMT_FATAL = 64,
};

extern BOOL con_bFiltering;

// "*" (the whole text) is every kind (-1). Otherwise the OR of the kinds whose
// display text ("Info", "Warning", ...) is one of the "|"-separated items,
// trimmed of blanks and line feeds and compared without case; unknown items
// add nothing. Null or empty is no kind. Any bytes are safe.
INDEX conParseMessageTypeFilter(const char *strFilter);

// Recomputes both masks from the filter settings; with filtering off both
// are every kind. Runs when any of the three settings changes.
void conUpdateFilters(void);
INDEX conGetMainFilterMask(void);
INDEX conGetLastLinesFilterMask(void);
