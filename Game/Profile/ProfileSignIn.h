#pragma once
// Signing the player's profile in: the stored profile is loaded by a
// game-data job, or a default "Player" profile is made; the signed-in
// profile becomes the current one (prjGetPlayerProfile) and its options go
// to their console variables. Main thread only. Misuse (signing in twice,
// finishing without a load, deleting the temporary profile) trips the code
// guard and changes nothing.

#include "Engine/Base/Types.h"
#include <string>

class CPlayerProfile;

// The signed-in profile, or null (the temporary one is never signed in).
CPlayerProfile *prjGetSignedInProfile(void);

// The signed-in user's identifier: its bytes without a terminator, kept
// until freed.
void prjSetSignInUserName(const char *strUser);
void prjFreeSignInUserName(void);
const std::string &prjGetSignInUserName(void);

// Signs in a new "Player" profile with the defaults of the hinted variables,
// copies its options into the variables and gives it; null when a profile
// is signed in already.
CPlayerProfile *prjCreateDefaultProfile(void);
// Queues the load of the stored profile, when nobody is signed in and no
// load is pending.
void prjStartProfileLoad(void);
// Whether a load is pending.
BOOL prjIsProfileLoadPending(void);
// 0 while the pending load runs, else 1. A loaded profile is signed in
// (prjSignInLoadedProfile); a load that gave none leaves nobody signed in.
BOOL prjFinishProfileLoad(void);
// Once the pending load ran: TRUE with its profile (null when none was
// stored or it did not read), which the caller takes over; the job is
// released. FALSE while it runs.
BOOL prjTakeLoadedProfile(CPlayerProfile *&ppp);
// Signs in a profile read from outside bytes: level records with a
// difficulty outside the enumeration count as never played, a profile with
// the tamper mark marks the game as tampered, the options are applied and
// the binding map is checked. Takes the profile over.
void prjSignInLoadedProfile(CPlayerProfile *ppp);
// Copies the profile's options and system options into their variables.
void prjApplyProfileOptions(CPlayerProfile &pp);
// Deletes the profile, signing it out first when it is the signed-in one.
// The temporary profile and null are refused.
void prjDeleteProfile(CPlayerProfile *ppp);
// Deletes the signed-in profile, drops a pending load and frees the user's
// identifier (when the profiles service stops).
void prjSignOut(void);
