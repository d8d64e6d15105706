/*
 * Holds three pieces of shared state, the signed-in profile, the id of the load job and the user's
 * name, and moves a profile from the job or from the defaults into the signed-in place. A load
 * goes through prjStartProfileLoad and then prjFinishProfileLoad, polled until it gives TRUE; that
 * takes the profile out of the job and hands it to prjSignInLoadedProfile. SignIn sets the
 * signed-in and the current profile together, and prjDeleteProfile detaches both before the object
 * is destroyed.
 */
#include "Game/Profile/ProfileSignIn.h"
#include "Game/Profile/PlayerProfile.h"
#include "Engine/Files/GameData/SavedGameJobs.h"
#include "Engine/Core/Cvars/ConsoleVariables.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Base/Sync/SyncedInteger.h"
#include "Engine/Base/Log/CodeGuard.h"

static CPlayerProfile *prj_pppSignedIn = nullptr;
static CGameDataJobID prj_jidProfileLoad;
static std::string *prj_pstrSignInUser = nullptr;

CPlayerProfile *prjGetSignedInProfile(void) { return prj_pppSignedIn; }

void prjSetSignInUserName(const char *strUser) {
  if (prj_pstrSignInUser == nullptr) prj_pstrSignInUser = new std::string;
  prj_pstrSignInUser->assign(strUser != nullptr ? strUser : "");
}

void prjFreeSignInUserName(void) {
  delete prj_pstrSignInUser;
  prj_pstrSignInUser = nullptr;
}

// The reference is to the stored string itself: it changes with the next set and dangles after
// prjFreeSignInUserName. The empty fallback lives for the run.
const std::string &prjGetSignInUserName(void) {
  static const std::string strNone;
  return prj_pstrSignInUser != nullptr ? *prj_pstrSignInUser : strNone;
}

// Both option types are looked up by name on each call; one that is not registered is skipped and
// the other is still copied.
static void SyncOptions(CPlayerProfile &pp, INDEX iDirection) {
  CDataType *pdtOptions = mdFindDataTypeByName("CProfileOptions2");
  CDataType *pdtSystem = mdFindDataTypeByName("CProfileSystemOptions2");
  if (pdtOptions != nullptr) cvarSyncHintedCvars(pdtOptions, &pp.pp_poOptions2, CVAR_HINT_PROFILEOPTION, iDirection);
  if (pdtSystem != nullptr) {
    cvarSyncHintedCvars(pdtSystem, &pp.pp_psoSystemOptions, CVAR_HINT_SYSTEMOPTION, iDirection);
  }
}

void prjApplyProfileOptions(CPlayerProfile &pp) { SyncOptions(pp, CVAR_SYNC_FROMSTRUCT); }

static void SignIn(CPlayerProfile *ppp) {
  prj_pppSignedIn = ppp;
  prjSetPlayerProfile(ppp);
}

CPlayerProfile *prjCreateDefaultProfile(void) {
  if (CODEGUARD_CHECK(prj_pppSignedIn != nullptr)) return nullptr;
  CPlayerProfile *ppp = prjNewPlayerProfile(PRJ_DEFAULT_PROFILE_NAME);
  // Defaults go into the profile first, then from the profile into the variables, so values left
  // there by an earlier profile do not carry over.
  SyncOptions(*ppp, CVAR_SYNC_DEFAULTTOSTRUCT);
  SyncOptions(*ppp, CVAR_SYNC_FROMSTRUCT);
  SignIn(ppp);
  return ppp;
}

void prjStartProfileLoad(void) {
  if (CODEGUARD_CHECK(prj_pppSignedIn != nullptr)) return;
  if (CODEGUARD_CHECK(prj_jidProfileLoad.IsPending())) return;
  StartLoadPlayerProfileJob(prj_jidProfileLoad);
}

BOOL prjIsProfileLoadPending(void) { return prj_jidProfileLoad.IsPending(); }

BOOL prjTakeLoadedProfile(CPlayerProfile *&ppp) {
  ppp = nullptr;
  CGameDataJobResult<CLoadPlayerProfileJob> res(prj_jidProfileLoad);
  CLoadPlayerProfileJob *pjob = res.Get();
  if (pjob == nullptr) return FALSE;
  // The job keeps only an object of exactly the profile's type.
  if (pjob->lppj_mpProfile.IsValid()) ppp = (CPlayerProfile *)pjob->lppj_mpProfile.mp_pvObject;
  // Emptied after the pointer is copied out: the job deletes a profile it still holds, and this
  // one now belongs to the caller.
  pjob->lppj_mpProfile.Clear();
  return TRUE;
}

// A guarded score whose check word does not fit (an edited file) raises the
// game's tamper flag by itself; this tells whether any did.
static BOOL CarriesTamperMark(const CPlayerProfile &pp) {
  BOOL bIntact = TRUE;
  for (INDEX i = 0; i < pp.pp_aplsLevelsStats.Count(); i++) {
    const CProfileLevelStats &pls = pp.pp_aplsLevelsStats[i];
    // With &= the loop goes on after a failed check, so both scores of each level get theirs.
    bIntact &= pls.pls_gtlsSingle.gtls_uqScore.Check();
    bIntact &= pls.pls_gtlsCoop.gtls_uqScore.Check();
  }
  return !bIntact;
}

static void ForgetUnknownDifficulty(CGameTypeLevelStats &gtls) {
  if (gtls.gtls_gdDifficulty < GD_NONE || gtls.gtls_gdDifficulty > GD_FRANTIC) gtls.gtls_gdDifficulty = GD_NONE;
}

void prjSignInLoadedProfile(CPlayerProfile *ppp) {
  if (CODEGUARD_CHECK(ppp == nullptr || prj_pppSignedIn != nullptr)) return;
  ppp->pp_strName = PRJ_DEFAULT_PROFILE_NAME;
  // Done before SignIn, so whoever reads the signed-in profile finds difficulties from GD_NONE to
  // GD_FRANTIC.
  for (INDEX i = 0; i < ppp->pp_aplsLevelsStats.Count(); i++) {
    ForgetUnknownDifficulty(ppp->pp_aplsLevelsStats[i].pls_gtlsSingle);
    ForgetUnknownDifficulty(ppp->pp_aplsLevelsStats[i].pls_gtlsCoop);
  }
  SignIn(ppp);
  if (CarriesTamperMark(*ppp)) syn_ulTampered.store(1, std::memory_order_relaxed);
  prjApplyProfileOptions(*ppp);
  prjCheckLoadedProfileBindings(*ppp);
}

// Misuse gives TRUE too, so a caller that polls for TRUE does not wait for a load that is not
// there.
BOOL prjFinishProfileLoad(void) {
  if (CODEGUARD_CHECK(prj_pppSignedIn != nullptr)) return TRUE;
  if (CODEGUARD_CHECK(!prj_jidProfileLoad.IsPending())) return TRUE;
  CPlayerProfile *ppp = nullptr;
  if (!prjTakeLoadedProfile(ppp)) return FALSE;
  if (ppp != nullptr) prjSignInLoadedProfile(ppp);
  return TRUE;
}

void prjDeleteProfile(CPlayerProfile *ppp) {
  if (CODEGUARD_CHECK(ppp == nullptr)) return;
  if (CODEGUARD_CHECK(prjIsTemporaryProfile(ppp) || ppp == prjGetTemporaryProfile())) return;
  // Both pointers leave the profile before it is destroyed; the temporary profile takes over as
  // the current one.
  if (ppp == prj_pppSignedIn) prj_pppSignedIn = nullptr;
  if (ppp == prjGetPlayerProfile()) prjSetPlayerProfile(prjGetTemporaryProfile());
  prjDestroyProfile(ppp);
}

void prjSignOut(void) {
  if (prj_pppSignedIn != nullptr) prjDeleteProfile(prj_pppSignedIn);
  if (prj_jidProfileLoad.IsPending()) {
    // The job deletes a profile it still holds.
    gdmRemoveJob(prj_jidProfileLoad.gdjid_ulJobID);
    prj_jidProfileLoad.gdjid_ulJobID = (ULONG)-1;
  }
  prjFreeSignInUserName();
}
