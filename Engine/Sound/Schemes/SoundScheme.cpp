/*
 * Maps terms to weighted sound variations and plays the chosen one on a source. GetSound searches
 * a scheme and its bases for the term, ChooseWeightedSound draws a variation, and the caller
 * passes a source to that variation's Play. Finalize thins the variations for the target platforms
 * beforehand, so later draws see the reduced lists. The tables at the end declare the types to
 * reflection, and the service functions register the file type.
 */
#include "Engine/Sound/Schemes/SoundScheme.h"
#include "Engine/Base/Math/Numeric/Random.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Model/Resources/Schemes/SchemeChain.h"
#include "Engine/Reflection/Declare/Declare.h"
#include "Engine/Sound/Sources/SoundSource.h"

FLOAT sndClampSchemeValue(FLOAT f, FLOAT fMin, FLOAT fMax) {
  // Written so that a NaN fails the first test.
  if (!(f >= fMin)) f = fMin;
  if (f > fMax) f = fMax;
  return f;
}

// Pulls edited values into range: a volume of 1.5 becomes 1, a pitch of 0 becomes 0.1.
void CWeightedSound::mdPostChange(void) {
  ws_fVolume = sndClampSchemeValue(ws_fVolume, 0.0f, 1.0f);
  ws_fPitch = sndClampSchemeValue(ws_fPitch, 0.1f, 10.0f);
  ws_fPitchRandom = sndClampSchemeValue(ws_fPitchRandom, 0.0f, 9.0f);
}

BOOL CWeightedSound::Play(CSoundSource *pss) const {
  if (pss == nullptr) return FALSE;
  // Reading the reference follows a reloaded sound to its successor.
  CBaseSound *pbs = ws_pbsSound.Get();
  if (pbs == nullptr) return FALSE;
  // The fields are public and can be set without mdPostChange, so the volume is clamped again.
  // Volume and pitch go to the channel before Play, which starts the sound with them.
  pss->ss_pscChannel->SetVolume(sndClampSchemeValue(ws_fVolume, 0.0f, 1.0f));
  pss->ss_pscChannel->SetPitch(ws_fPitch, ws_fPitchRandom);
  pss->Play(pbs, ws_ulSoundFlags);
  return TRUE;
}

CWeightedSound *CSoundInScheme::ChooseWeightedSound(void) {
  CStaticStackArray<CWeightedSound> &aws = sis_awsWeightedSounds;
  if (aws.Count() == 0) return nullptr;
  if (aws.Count() == 1) return &aws[0];
  // Summed in 64 bits: many large weights never wrap round.
  SQUAD sqTotal = 0;
  for (INDEX i = 0; i < aws.Count(); i++) sqTotal += aws[i].ws_iWeight;
  // With weights 1 and 3 the total is 4: a pick of 0 gives the first variation, picks 1 to 3 the
  // second.
  const SQUAD sqPick = mthRandomPick(sqTotal);
  SQUAD sqRunning = 0;
  for (INDEX i = 0; i < aws.Count(); i++) {
    sqRunning += aws[i].ws_iWeight;
    // The comparison is strict, so a weight of 0 leaves the running sum where it was and its
    // variation cannot be the one returned.
    if (sqRunning > sqPick) return &aws[i];
  }
  return nullptr;
}

void CSoundInScheme::OptimizeForPlatforms(ULONG ulPlatforms) {
  CStaticStackArray<CWeightedSound> &aws = sis_awsWeightedSounds;
  BOOL bRemoved = FALSE;
  // The index moves on only past a kept entry; after a removal the same place holds another
  // variation that still has to be tested.
  for (INDEX i = 0; i < aws.Count();) {
    if ((aws[i].ws_ulPlatforms & ulPlatforms) != 0) {
      i++;
      continue;
    }
    // The last variation takes the place; the sound reference goes with it.
    aws.RemoveAt(i);
    bRemoved = TRUE;
  }
  // The cut to one variation happens only when the platform filter removed nothing; a list it has
  // already shortened keeps all that remain.
  if (bRemoved || aws.Count() <= 1 || (sis_ulAutooptimizedPlatforms & ulPlatforms) == 0) return;
  INDEX iHeaviest = 0;
  for (INDEX i = 1; i < aws.Count(); i++) {
    // On equal weights the earlier one stays: 2, 5, 5 picks index 1.
    if (aws[i].ws_iWeight > aws[iHeaviest].ws_iWeight) iHeaviest = i;
  }
  // Copied to the front first, because the list is then cut from its end.
  if (iHeaviest != 0) aws[0] = aws[iHeaviest];
  aws.PopUntil(1);
}

CSoundScheme::~CSoundScheme() {
  ss_apsisSounds.Clear();
  mdlReleaseBase(this, ss_pssBase);
}

CDataType *CSoundScheme::mdGetDataType(void) const { return mdTypeOf<CSoundScheme>(); }

void CSoundScheme::Finalize(ULONG ulPlatforms) {
  for (INDEX i = 0; i < ss_apsisSounds.Count(); i++) ss_apsisSounds[i].OptimizeForPlatforms(ulPlatforms);
}

CWeightedSound *CSoundScheme::GetSound(CSoundScheme *pss, const IDENT &idTerm) {
  if (idTerm == IDENT()) return nullptr;
  CSoundInScheme *psis = mdlSearchSchemeChain(
    pss, idTerm, "CSoundScheme::GetSound(): Sound scheme \"%1\" is its own base; term '%2' is not found.\n",
    [&idTerm](CSoundScheme *p) { return mdlFindNamedEntry(p->ss_apsisSounds, &CSoundInScheme::sis_idName, idTerm); },
    [](CSoundScheme *p) { return p->ss_pssBase.Get(); });
  // A term that is found but has no variations gives null here; the base scheme is not asked in
  // its place.
  return psis != nullptr ? psis->ChooseWeightedSound() : nullptr;
}

CSoundScheme *sndNewSoundScheme(void) { return new (mdTypeOf<CSoundScheme>()) CSoundScheme; }

// Shared by start and stop, so both name the file type in the same way.
#define SCS_FILETYPE_NAMES "CSoundScheme", "Sound scheme", "*.scs", "CSoundScheme", "Sound scheme"
void svcStartSoundScheme(void) { resRegisterFileType(SCS_FILETYPE_NAMES); }
void svcStopSoundScheme(void) { resUnregisterFileType(SCS_FILETYPE_NAMES); }

namespace {
constexpr SDeclMember _admWeightedSound[] = {
  MD_MEMBER(CWeightedSound, ws_iWeight, "INDEX").Display("Weight").Alias("1"),
  MD_MEMBER(CWeightedSound, ws_pbsSound, mdByIndex(0)).Display("Sound").Alias("2"),
  MD_MEMBER(CWeightedSound, ws_ulSoundFlags, "SndFlags").Display("Flags").Alias("3"),
  MD_MEMBER(CWeightedSound, ws_fVolume, "FLOAT").Display("Volume").Alias("6"),
  MD_MEMBER(CWeightedSound, ws_fPitch, "FLOAT").Display("Pitch").Alias("4"),
  MD_MEMBER(CWeightedSound, ws_fPitchRandom, "FLOAT").Display("Pitch random").Alias("5"),
  MD_MEMBER(CWeightedSound, ws_ulPlatforms, "EPlatform").Display("Platforms").Alias("8"),
};
constexpr SDeclMember _admSoundInScheme[] = {
  MD_MEMBER(CSoundInScheme, sis_idName, "IDENT").Display("Term").Alias("1"),
  MD_MEMBER(CSoundInScheme, sis_awsWeightedSounds, mdByIndex(1)).Display("Variations").Alias("2"),
  MD_MEMBER(CSoundInScheme, sis_ulAutooptimizedPlatforms, "EPlatform").Display("Autooptimized for").Alias("4"),
};
constexpr SDeclMember _admSoundScheme[] = {
  MD_MEMBER(CSoundScheme, ss_apsisSounds, mdByIndex(2)).Display("Terms").Alias("1"),
  MD_MEMBER(CSoundScheme, ss_pssBase, mdByIndex(3)).Display("Base scheme").Alias("2"),
};
// The numbers 0 to 3 are the ones mdByIndex refers to in the member tables above; change them
// together.
constexpr SDeclRecord _adrSoundScheme[] = {
  mdSmartPointerType(0, "Ptr<CBaseSound>", "CBaseSound"),
  mdStaticStackArrayType(1, "CStaticStackArray<CWeightedSound>", "CWeightedSound"),
  mdStaticStackArrayType(2, "CStaticStackArray<CSoundInScheme>", "CSoundInScheme"),
  mdSmartPointerType(3, "Ptr<CSoundScheme>", "CSoundScheme"),
  mdStruct<CWeightedSound>("CWeightedSound").Display("Weighted sound").Members(_admWeightedSound),
  mdStruct<CSoundInScheme>("CSoundInScheme").Members(_admSoundInScheme),
  mdStruct<CSoundScheme>("CSoundScheme").Base("CResource").Display("Sound scheme").Members(_admSoundScheme),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Sound/SoundScheme", _adrSoundScheme);
