#pragma once
// The cryptography library as the signing code sees it: LibTomCrypt with
// LibTomMath as its big-number back end (the distribution's build carries the
// LibTomMath descriptor; LTM_DESC makes the header declare it). Only the
// signing sources include this; everything else sees opaque records.

#ifndef LTM_DESC
#define LTM_DESC
#endif
#include <tomcrypt.h>

#include "Engine/Base/Types.h"

// An imported RSA key.
struct SImportedKey {
  rsa_key ik_rsaKey;
  INDEX ik_iKind;  // SGN_KEY_SIGNING or SGN_KEY_VERIFYING
  INDEX ik_iTag;   // size class: signatures are 64 x tag bytes
};

// True once the registrations of the "Cryptography" service are made.
BOOL sgnIsCryptographyReady(void);

// The library's table indices of the service's registrations; -1 for each
// while the service does not run.
struct SCryptographyIndices {
  INDEX ci_iSHA1 = -1;
  INDEX ci_iTiger = -1;
  INDEX ci_iSprng = -1;
  INDEX ci_iYarrow = -1;
  INDEX ci_iRijndael = -1;
};
const SCryptographyIndices &sgnGetCryptographyIndices(void);
// Fills a buffer from the operating system's random source; false when it
// cannot deliver.
BOOL sgnGetSystemRandom(void *pvBuffer, size_t ctBytes);
// Starts a Yarrow generator seeded from the operating system's random source
// and makes it ready. False (with the library's error code) when it cannot;
// on success the caller ends it with yarrow_done.
BOOL sgnStartSeededGenerator(prng_state &ps, INDEX &iPrng, int &iError);
