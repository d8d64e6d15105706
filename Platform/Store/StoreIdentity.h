#pragma once
// The user's identity, kept in "Identity.bin" of the service's folder: made
// once (a random non-zero account number) and read again at every start.
// The file: magic "VSID", version (16-bit), the identifier (64-bit), the
// persona name (16-bit length and bytes, at most STO_PERSONA_MAX) and a
// CRC-32 of all before it, little-endian, nothing after it. Mode 0600,
// written to a temporary file and renamed over the old one.

#include "Engine/Base/Types.h"
#include <string>

#define STO_IDENTITY_FILE "Identity.bin"
#define STO_IDENTITY_MAGIC 0x44495356UL  // "VSID"
#define STO_IDENTITY_VERSION 1

struct SStoreIdentity {
  UQUAD si_uqUser = 0;
  std::string si_strPersona;
};

std::string stoWriteIdentity(const SStoreIdentity &si);
// FALSE with the reason for bytes that are not a whole, checked identity
// file holding a valid user identifier.
BOOL stoReadIdentity(const void *pvData, size_t ctSize, SStoreIdentity &si, std::string &strReason);
// The persona name of a new identity: the given one, else the login name,
// else "Player".
std::string stoDefaultPersona(const std::string &strGiven);
// A new user identifier from the system's random source.
UQUAD stoNewUserID(void);
// Reads the folder's identity, or makes and stores a new one (a damaged
// file is refused with one error line and replaced). FALSE with a reason
// when the folder cannot be made or the file cannot be written.
BOOL stoLoadIdentity(const std::string &strFolder, const std::string &strPersona, SStoreIdentity &si,
                     std::string &strError);
