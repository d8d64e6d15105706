/*
 * Keeps one process-wide function pointer through which handles are translated; while it is null
 * they pass unchanged.
 */
#include "Network/Replication/HandleMapping.h"

namespace {
FNetHandleMapping _pfHandleMapping = nullptr;
}

FNetHandleMapping netGetHandleMapping(void) { return _pfHandleMapping; }
void netSetHandleMapping(FNetHandleMapping pfMapping) { _pfHandleMapping = pfMapping; }

ULONG netMapHandle(ULONG ulHandle) { return _pfHandleMapping != nullptr ? _pfHandleMapping(ulHandle) : ulHandle; }
