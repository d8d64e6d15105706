#pragma once
// Store identifiers: 64 bits of account number (low 32), instance (20),
// account type (4) and universe (8, the top byte). Users, lobbies and clans
// are told apart by their account type. The text form is the value in
// hexadecimal digits.

#include "Engine/Base/Types.h"
#include <string>

#define STO_ACCOUNT_INDIVIDUAL 1
#define STO_ACCOUNT_CLAN 7
#define STO_ACCOUNT_CHAT 8      // lobbies
#define STO_UNIVERSE_PUBLIC 1
#define STO_INSTANCE_DESKTOP 1
#define STO_INSTANCE_LOBBY 0x40000  // the lobby flag of a chat identifier's instance

UQUAD stoMakeID(ULONG ulAccount, ULONG ulInstance, ULONG ulType, ULONG ulUniverse);
// An individual account of the public universe on the desktop instance.
UQUAD stoMakeUserID(ULONG ulAccount);
// A lobby of the public universe.
UQUAD stoMakeLobbyID(ULONG ulAccount);
ULONG stoAccountOf(UQUAD uqID);
ULONG stoInstanceOf(UQUAD uqID);
ULONG stoTypeOf(UQUAD uqID);
ULONG stoUniverseOf(UQUAD uqID);
// Account type 1 to 10 and universe 1 to 5; an individual account needs a
// non-zero account number on the desktop instance (at most instance 4); a
// clan a non-zero account number and instance 0; a chat (lobby) a non-zero
// account number.
BOOL stoIsValidID(UQUAD uqID);
// Hexadecimal digits, lower case, no prefix.
std::string stoIDToText(UQUAD uqID);
// FALSE for an empty text, a character that is no hexadecimal digit or more
// than 16 digits; an "0x" prefix is allowed.
BOOL stoIDFromText(const char *strText, UQUAD &uqID);
