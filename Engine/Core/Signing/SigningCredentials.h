#pragma once
// Credentials levels of data (STRM_CREDENTIALS_*, Engine/Files/Stream.h) and
// the rule that says whether a level meets a requirement.

#include "Engine/Base/Types.h"

// "NONE", "CUSTOM", "LOCAL", "OFFICIAL"; any other level "<error>".
const char *sgnGetCredentialsName(INDEX iLevel);

// Whether data of a level meets a requirement: 0 accepts any level, 1 only 1,
// 2 accepts 2 and 3, 3 only 3.
BOOL resCheckCredentials(INDEX iFileLevel, INDEX iRequiredLevel);
