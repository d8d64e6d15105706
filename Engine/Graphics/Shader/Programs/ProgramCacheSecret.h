#pragma once
// The installation's own secret that signs program cache files: 32 random
// bytes in the user's data folder (mode 0600), made on first use beside the
// installation signing key. It never leaves that file and is never logged.

#include "Engine/Base/Types.h"

#define SHA_CACHE_SECRET_FILE "ShaderCacheKey.bin"
#define SHA_CACHE_SECRET_SIZE 32

// Copies the secret out, reading or making it on the first call; FALSE when
// it can be neither read nor made (then nothing is cached).
BOOL shaGetProgramCacheSecret(UBYTE aubSecret[SHA_CACHE_SECRET_SIZE]);
// Forgets the secret read, so the next call reads the file again (after the
// user's data folder changed).
void shaForgetProgramCacheSecret(void);
