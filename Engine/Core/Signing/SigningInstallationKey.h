#pragma once
// The built-in keys: the content's public key (the first name, "OFFICIAL") is
// the one the program was built with, or one from a file that start-up names
// in its place; the
// installation's own key pair (the second name, "LOCAL") lives in the user's
// data folder, made on first use. The private key file is created with mode
// 0600 and never leaves it: it is not logged or shown.

#include "Engine/Base/Types.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Base/Text/Ident.h"

class CExceptionContext;

#define SGN_INSTALLATION_KEY_FILE "SigningKey.der"
#define SGN_INSTALLATION_KEY_BITS 2048
// Key files are small; anything larger is not a key.
#define SGN_MAX_KEY_FILE_SIZE 16384

// Registers the installation's key pair under the second key name (replacing
// what the name held), reading it from the user's data folder or making and
// storing a new one there (filGetUserDataFolder).
void sgnLoadInstallationKey_t(CExceptionContext &ec);
// Registers the DER public key of a file as the verifying key of a name.
void sgnRegisterPublicKeyFile_t(CExceptionContext &ec, IDENT idName, const char *strPath);
// Registers a DER public key held in memory as the verifying key of a name;
// strOrigin names it in errors.
void sgnRegisterPublicKey_t(CExceptionContext &ec, IDENT idName, const UBYTE *pubKey, INDEX ctKey, const char *strOrigin);

// The content's public key the program was built with (its entry sets it
// before the core starts; the bytes stay the program's). Without one, only
// a key file named at start-up verifies content.
void sgnSetBuiltInContentKey(const UBYTE *pubKey, INDEX ctKey);

// Start-up: the content's public key (from the file when one is named, else
// the built-in one), then the installation key (the library's registrations are made first when the
// service has not made them yet). Shutdown: both names go.
void sgnRegisterBuiltInKeys_t(CExceptionContext &ec, const char *strContentKeyFile);
void sgnUnregisterBuiltInKeys(void);
