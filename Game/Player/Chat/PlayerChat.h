#pragma once
// Bounds of the chat lines players send one another, in characters (not
// bytes), so that a cut never splits one.

#include "Engine/Base/Types.h"

// A typed line longer than this is cut on the server.
#define PLR_CHAT_LINE_MAX 256
// A sender's name longer than this is cut before it leads the line.
#define PLR_CHAT_NAME_MAX 64
// A shown line (the sender's name, ": " and the line) is cut to this.
#define PLR_CHAT_TEXT_MAX (PLR_CHAT_NAME_MAX + 2 + PLR_CHAT_LINE_MAX)
