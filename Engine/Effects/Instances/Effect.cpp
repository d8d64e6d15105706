/*
 * Holds the shared settings of an effect and passes loading, baking and queries on to the particle
 * effects it owns. After a read, mdPostRead corrects and reports bad values and lets the particle
 * effects bake, then runs mdPostChange, which clamps the fading distances and derives the box, the
 * placement count and the custom-fading flag. GetFadeOutDistance trusts that flag, so a changed
 * list of particle effects needs mdPostChange before the distance is right. The loops over the
 * container skip null entries.
 */
#include "Engine/Effects/Instances/Effect.h"
#include "Engine/Base/Format/FormatArgs.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Files/Metadata/MetaReadState.h"
#include "Engine/Files/Resources/ResourceFileType.h"
#include "Engine/Rendering/RenCmds/Frame/SceneFrame.h"
#include <algorithm>
#include <cmath>

// The most past placements an instance keeps, whatever its particle
// effects ask for (their loops are at most two minutes, 0.05 s apart).
#define EF_MAX_RECORDED_PLACEMENTS 4096

CEffect::CEffect() { ef_cpeParticleEffects.SetAllocationStep(16); }

CEffect::~CEffect() { ef_cpeParticleEffects.DeleteAll(); }

// While a file is being read its stream name comes first; after that the effect's own file name
// serves, and GetName covers an effect that has no file.
CString CEffect::GetNameForMessages(void) const {
  const CString strRead = mdGetCurrentReadStreamName();
  if (!strRead.IsEmpty()) return strRead;
  const CString strFile = GetFileName();
  return strFile.IsEmpty() ? GetName() : strFile;
}

void CEffect::GetStatistics(CString astrOut[3]) {
  CExceptionContext ec;
  const INDEX ctBytes = resMeasureResource_t(ec, this);
  // 1536 measured bytes give 1.5 KB. The exception is tested before the byte count is used, and
  // cleared below so that a failed measurement ends here as a 0 in the row.
  const FLOAT fKB = ec.HasException() ? 0.0f : (FLOAT)((DOUBLE)ctBytes / 1024.0);
  if (ec.HasException()) ec.ClearException();
#define EF_STATISTICS_TEMPLATE "%1,%2,%3,%4,%5,%6,%7,%8,%9,%10"
  astrOut[0] = CString::PrintF(EF_STATISTICS_TEMPLATE, fmtOption(fKB, "9.2f"), fmtOption("", "6"),
                               fmtOption("", "7"), fmtOption("", "8"), fmtOption("", "8"), fmtOption("", "8"),
                               fmtOption("", "7"), fmtOption("", "9"), fmtOption("", "10"), fmtOption("", "10"));
  astrOut[1] = CString::PrintF(EF_STATISTICS_TEMPLATE, fmtOption("Size [KB]", "9"), fmtOption("Width", "6"),
                               fmtOption("Height", "7"), fmtOption("Alpha", "8"), fmtOption("Compr", "8"),
                               fmtOption("MipMaps", "8"), fmtOption("Frames", "7"), fmtOption("CubeMap", "9"),
                               fmtOption("Constant", "10"), fmtOption("Resident", "10"));
#undef EF_STATISTICS_TEMPLATE
  astrOut[2] = "TextureRelated.csv";
}

// Uses Rebake, where CheckAfterReading calls BakeIfNeeded and so leaves the choice to the particle
// effect.
void CEffect::Finalize(ULONG) {
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe != nullptr) ppe->Rebake(*this);
  }
}

// Must run before mdPostChange: its clamps would repair a bad hot spot and fall-off pair before it
// could be reported. The life type and time are settled first because the particle effects receive
// this effect in CheckSettings and BakeIfNeeded.
void CEffect::CheckAfterReading(void) {
  if (ef_fxltLifeType == FXLT_INFINITE) ef_fxltLifeType = FXLT_LOOPING;
  if (!std::isfinite(ef_fEffectLifeTime)) ef_fEffectLifeTime = 0.0f;
  if (ef_fHotSpotDistance < 0.0f || ef_fHotSpotDistance > ef_fFallOffDistance) {
    conReportOnce(LL_WARNING, "Invalid hot spot and fall off size is set in effect \"%1\".\n", GetNameForMessages());
  }
  // The age's period and the life ratio divide by the life time.
  if (!(ef_fEffectLifeTime > 0.0f)) {
    conReportOnce(LL_WARNING, "Effect \"%1\" has a life time that is not above 0 and is not drawn.\n",
                  GetNameForMessages());
  }
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe == nullptr) continue;
    ppe->CheckSettings(*this);
    ppe->BakeIfNeeded(*this);
  }
}

// With a fall off of 100, a scale of 2 and a bias of 1 the distance is 200. A custom-fading
// particle effect visible to 250 raises it to 250; one visible to 150 leaves it at 200.
FLOAT CEffect::GetFadeOutDistance(FLOAT fScale) {
  FLOAT fDistance = ef_fFallOffDistance * fScale * ren_fLODBias;
  if (!ef_bUsesCustomFading) return fDistance;
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe == nullptr || !ppe->HasCustomFading()) continue;
    fDistance = std::max(fDistance, ppe->GetVisibleDistance(fScale));
  }
  return fDistance;
}

void CEffect::mdPostRead(void) {
  CheckAfterReading();
  mdPostChange();
}

void CEffect::mdPostChange(void) {
  // (A value that is not a number takes the bound too.)
  if (!(ef_fHotSpotDistance >= 0.0f)) ef_fHotSpotDistance = 0.0f;
  // Comes after the hot spot's clamp because that is its lower bound: a pair of 120 and 100
  // becomes 120 and 120.
  if (!(ef_fFallOffDistance >= ef_fHotSpotDistance)) ef_fFallOffDistance = ef_fHotSpotDistance;
  UpdateFromParticleEffects();
  // Starts from FALSE so that removing the last custom-fading particle effect also clears the
  // flag.
  ef_bUsesCustomFading = FALSE;
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe != nullptr && ppe->HasCustomFading()) ef_bUsesCustomFading = TRUE;
  }
}

FLOAT CEffect::GetExistanceTime(void) {
  FLOAT fTime = 0.0f;
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe != nullptr) fTime = std::max(fTime, ppe->GetExistanceTime(ef_fxltLifeType, ef_fEffectLifeTime));
  }
  return fTime;
}

void CEffect::UpdateFromParticleEffects(void) {
  const Box3f boxEmpty = Box3f::Empty();
  Box3f boxUnion = boxEmpty;
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe == nullptr) continue;
    // A fresh box for each particle effect keeps one's bounds from leaking into the next.
    Box3f box = boxEmpty;
    ppe->Prebake(*this, TRUE, box);
    boxUnion = Box3f(std::min(boxUnion.x0, box.x0), std::min(boxUnion.y0, box.y0), std::min(boxUnion.z0, box.z0),
                     std::max(boxUnion.x1, box.x1), std::max(boxUnion.y1, box.y1), std::max(boxUnion.z1, box.z1));
  }
  if (!(boxUnion == boxEmpty)) ef_boxInitialBoundingBox = boxUnion;
  // Cleared before the early return, so an effect whose emitter is no longer movable drops its old
  // count.
  ef_ctUsesLastPlacements = 0;
  if (!ef_bMovableEmitter) return;
  for (INDEX i = 0; i < ef_cpeParticleEffects.Count(); i++) {
    CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe != nullptr) ef_ctUsesLastPlacements = std::max(ef_ctUsesLastPlacements, ppe->GetPlacementsToRecord());
  }
  // A request for 5000 placements is cut to 4096, while 2400 passes unchanged.
  ef_ctUsesLastPlacements = std::min<INDEX>(ef_ctUsesLastPlacements, EF_MAX_RECORDED_PLACEMENTS);
}

// A count beyond the container is cut to its size, and a count of 0 or less gives 0. Delays of
// 0.5, 2 and 3 with a count of 2 give 2.
FLOAT CEffect::GetLargestStartDelay(INDEX ct) const {
  FLOAT fDelay = 0.0f;
  ct = std::min(ct, ef_cpeParticleEffects.Count());
  for (INDEX i = 0; i < ct; i++) {
    const CParticleEffect *ppe = ef_cpeParticleEffects[i];
    if (ppe != nullptr) fDelay = std::max(fDelay, ppe->pe_fStartDelay);
  }
  return fDelay;
}

#define EF_FILETYPE_NAMES "CEffect", "Effect", "*.pfx", "CEffect", "Effect"
void svcStartEffect(void) { resRegisterFileType(EF_FILETYPE_NAMES); }
void svcStopEffect(void) { resUnregisterFileType(EF_FILETYPE_NAMES); }
