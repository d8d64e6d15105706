#pragma once
// RSA keys by name. Each name holds at most one signing key (private) and one
// verifying key (public). The registry is filled at start-up and emptied at
// shutdown on the main thread, and only read in between (from any thread).
//
// No private key is built into the program: the first name's verifying key
// is registered from outside (a setting or a file), the second name's pair is
// the installation's own (SigningInstallationKey.h).

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/Ident.h"

class CExceptionContext;
struct SImportedKey;

// Key kinds.
#define SGN_KEY_SIGNING   1
#define SGN_KEY_VERIFYING 2

// Smallest and largest accepted moduli.
#define SGN_MIN_KEY_BITS 2048
#define SGN_MAX_KEY_BITS 4096

// Imports a DER-encoded RSA key (PKCS #1 private or public key, or a
// subject public key info). Kind 1 needs a private key. The tag is the size
// class: the key's signatures are 64 x tag bytes (1..7), and it must match
// the modulus. A key that cannot be imported, or is smaller than 2048 bits,
// fails with "Error importing RSA key" and gives null; nothing is kept then.
SImportedKey *sgnImportKey(CExceptionContext &ec, INDEX iKind, INDEX iTag, const UBYTE *pubData, INDEX ctSize);
// Frees a key that was not handed to the registry. Null is ignored.
void sgnFreeKey(SImportedKey *pkey);
// The size class of a modulus of that many bytes (0 when there is none).
INDEX sgnGetKeyTagForModulus(INDEX ctModulusBytes);
// Signature size of a key: 64 x its tag; 0 for a tag outside 1..7 or none.
INDEX sgnGetKeySignatureSize(const SImportedKey *pkey);
INDEX sgnGetKeyKind(const SImportedKey *pkey);

// Stores the key under the name in the slot of its kind; the registry owns
// it from then on. A filled slot keeps the old key and a null key is
// refused; both trip the code guard (a refused key is freed).
void sigRegisterKey(IDENT idName, SImportedKey *pkey);
// Frees the keys of a name: 0 both, 1 the signing, 2 the verifying key; an
// entry left with no key goes. An unknown name or an empty slot trips the
// code guard.
void sgnUnregisterKey(IDENT idName, INDEX iWhich);
// Frees every entry with both its keys (the stop of the "Cryptography"
// service, while the library can still free them).
void sgnFreeAllKeys(void);
// The key of that name and kind, or null.
SImportedKey *sgnFindKey(IDENT idName, INDEX iKind);
// Whether the name has an entry.
BOOL sgnIsKeyRegistered(IDENT idName);

// Names of the two built-in keys: the content's (credentials 3, "OFFICIAL")
// and the installation's (2, "LOCAL").
IDENT sgnGetFirstKeyName(void);
IDENT sgnGetSecondKeyName(void);
// Credentials level of a key name: 3 the first, 2 the second, 1 any other
// non-empty name, 0 the empty name.
INDEX sgnGetKeyNameCredentials(IDENT idName);
