// The world information's render requests and its own debug views: the
// entities that asked to draw in one of the three passes, the rules' text
// box, the hostility graph and the characters' view cones.

#include "Game/Rules/WorldInfoEntity.h"
#include "Game/Rules/WorldInfo/DebugDrawingLayout.h"
#include "Game/LevelLogic/Progress/ChapterInfoEntity.h"
#include "Game/Rules/GameInfo/GameInfoEntity.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/AI/Brains/BrainEntity.h"
#include "Game/AI/Brains/AIConstants.h"
#include "Engine/Graphics/DrawPorts/DebugShapes.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Log/Log.h"
#include "Game/Puppet/PuppetConstants.h"
#include "Game/Project/GameConstants.h"
#include "Game/WorldObjects/WorldObjectConstants.h"
#include "Engine/World/WorldConstants.h"
#include "Engine/Reflection/Types/DataType.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Base/Color/ColorFunctions.h"
#include "Engine/Graphics/GfxDevice.h"
#include "Engine/Rendering/Canvas.h"
#include "Engine/Graphics/DrawPorts/GfxDrawPorts.h"
#include "Engine/Rendering/SimpleDrawing.h"
#include "Engine/Rendering/Text/TextDrawing.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugValues.h"
#include <algorithm>
#include <cmath>

// ---- Render requests

static void RegisterIn(CEntityArray &ahen, const Handle<CEntity> &henMe) {
  // What no longer resolves is listed as the null handle.
  const Handle<CEntity> hen = henMe.Get() != nullptr ? henMe : Handle<CEntity>();
  // The scan keeps every handle in the list at most once, so an entity that registers twice is
  // still drawn once per pass. Handles that don't resolve have all become the same null handle by
  // now, so together they add at most one entry.
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (ahen[i] == hen) return;
  }
  ahen.Push(hen);
}

// Removes one entry by moving the last one into its place, so list order, and with it draw order,
// can change: taking B out of A, B, C, D leaves A, D, C. Stopping at the first match is enough
// because RegisterIn lets no duplicate in. A handle that isn't listed leaves the list as it was.
static void UnregisterFrom(CEntityArray &ahen, const Handle<CEntity> &henMe) {
  const Handle<CEntity> hen = henMe.Get() != nullptr ? henMe : Handle<CEntity>();
  for (INDEX i = 0; i < ahen.Count(); i++) {
    if (!(ahen[i] == hen)) continue;
    ahen[i] = ahen[ahen.Count() - 1];
    ahen.Pop();
    return;
  }
}

void CWorldInfoEntity::RegisterMeFor2DRendering(const Handle<CEntity> &henMe) {
  RegisterIn(en_eaRequire2DRendering, henMe);
}
void CWorldInfoEntity::RegisterMeForOpaque3DRendering(const Handle<CEntity> &henMe) {
  RegisterIn(en_eaRequireOpaqueRendering, henMe);
}
void CWorldInfoEntity::RegisterMeForTranslucent3DRendering(const Handle<CEntity> &henMe) {
  RegisterIn(en_eaRequireTranslucentRendering, henMe);
}
void CWorldInfoEntity::UnregisterMeFrom2DRendering(const Handle<CEntity> &henMe) {
  UnregisterFrom(en_eaRequire2DRendering, henMe);
}
void CWorldInfoEntity::UnregisterMeFromOpaque3DRendering(const Handle<CEntity> &henMe) {
  UnregisterFrom(en_eaRequireOpaqueRendering, henMe);
}
void CWorldInfoEntity::UnregisterMeFromTranslucent3DRendering(const Handle<CEntity> &henMe) {
  UnregisterFrom(en_eaRequireTranslucentRendering, henMe);
}

// Each listed entity that still resolves to a base entity, in list order.
template<class F> static void ForEachListed(const CEntityArray &ahen, F fDraw) {
  // The count is read again on each turn, so the callback may change the list. If an entity
  // unregisters itself while drawing, the last entry moves into slot i and is passed over until
  // the next pass.
  for (INDEX i = 0; i < ahen.Count(); i++) {
    // Casting a null pointer gives null again, so null handles and entities of other types drop
    // out through the same test.
    CBaseEntity *pen = dynamic_cast<CBaseEntity *>(ahen[i].Get());
    if (pen != nullptr) fDraw(pen);
  }
}

static BOOL IsViewActive(IDENT idCategory) { return dbgIsDebuggingAllowed() && dbgIsCategoryActive(idCategory); }

// ---- Passes

void CWorldInfoEntity::RenderOpaque3DStuff(void) {
  ForEachListed(en_eaRequireOpaqueRendering, [](CBaseEntity *pen) { pen->RenderDebugOpaque3D(); });
}

void CWorldInfoEntity::RenderTranslucent3DStuff(void) {
  // The cones come before the listed entities. RenderCharacterFOVs restores the object placement
  // but leaves blending translucent, the depth test on and depth writes off, so with this view
  // active the entities start from that state.
  if (IsViewActive(dbg_idFieldOfView)) RenderCharacterFOVs();
  ForEachListed(en_eaRequireTranslucentRendering, [](CBaseEntity *pen) { pen->RenderDebugTranslucent3D(); });
}

// The name of an alignment in its enumeration; the number when it has none.
static CString AlignmentName(EBrainAligment ba) {
  // The enumeration is found by its reflected name, so this text has to keep the spelling
  // "EBrainAligment" used by the type itself.
  const CString strName = mdGetEnumValueName(IDENT("EBrainAligment"), (SLONG)ba);
  return strName.IsEmpty() ? CString::FromInt((SLONG)ba) : strName;
}

// Builds the box's text section by section, each under its own debug category. The result stays
// empty when debugging is not allowed or nothing contributes, and RenderOverlay takes an empty
// text as the sign to draw no box.
CString CWorldInfoEntity::GetDebugInfoText(void) {
  CString strText;
  if (dbgIsDebuggingAllowed()) {
    if (dbgIsCategoryActive(dbg_idWorldInfo)) {
      strText += "World info\n";
      strText += "----------\n";
      CChapterInfoEntity *penChapter = en_henCurrentChapter.Get();
      if (penChapter != nullptr) {
        strText += "Current chapter: " + penChapter->en_strName + " (" + penChapter->en_strDescription + ")\n";
        strText += CString::PrintF("Current spawnee limit: %1\n", penChapter->en_ctMaxGoodSpawneesAtOnce);
      } else {
        strText += "Current chapter is not set\n";
      }
      // This counts container entries, null ones included. The puppet list below prints a NULL
      // line for such an entry, so its number of lines agrees with this figure.
      strText += CString::PrintF("Puppets in existing: %1\n", en_cenPuppetsInExisting.Count());
      strText += CString::PrintF("Rides in existing: %1\n", en_eaRidesInExisting.Count());
    }
    if (dbgIsCategoryActive(dbg_idLivingPuppets)) {
      strText += "Puppets in existing:\n";
      for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
        CPuppetEntity *pen = en_cenPuppetsInExisting[i];
        if (pen == nullptr) {
          strText += "  NULL\n";
          continue;
        }
        const Vector3f v = pen->GetPlacement().v;
        strText += CString::PrintF("  %1 %2 (%3, %4, %5)\n", pen->en_idPuppet, AlignmentName(pen->en_baAlignment), v.x,
                                   v.y, v.z);
      }
    }
    if (dbgIsCategoryActive(dbg_idExistingRides)) {
      for (INDEX i = 0; i < en_eaRidesInExisting.Count(); i++) {
        // A ride that is gone and one that is not an SBaseEntity both end up as null here and
        // print as "-NULL".
        SBaseEntity *pen = dynamic_cast<SBaseEntity *>(en_eaRidesInExisting[i].Get());
        if (pen == nullptr) {
          strText += "  -NULL\n";
          continue;
        }
        const Vector3f v = pen->GetPlacement().v;
        strText += CString::PrintF("  -%1 (%2,%3)\n", pen->mdGetDataType()->GetNameText(), v.x, v.z);
      }
    }
    if (dbgIsCategoryActive(dbg_idSpawnerInfo)) {
      strText += CString::PrintF("Occupied \"evil\" spawn slots: %1\n", en_eaSpawnSlotsEvil.Count());
      strText += CString::PrintF("Occupied \"good\" spawn slots: %1\n", en_eaSpawnSlotsGood.Count());
      strText += CString::PrintF("Occupied \"misc\" spawn slots: %1\n", en_eaSpawnSlotsMisc.Count());
      strText += CString::PrintF("Waiting for \"evil\" spawn slot: %1\n", en_eaWaitingForSpawnSlotEvil.Count());
      strText += CString::PrintF("Waiting for \"good\" spawn slot: %1\n", en_eaWaitingForSpawnSlotGood.Count());
      strText += CString::PrintF("Waiting for \"misc\" spawn slot: %1\n", en_eaWaitingForSpawnSlotMisc.Count());
      strText += "\n";
    }
    if (dbgIsCategoryActive(dbg_idExistingChapters)) {
      strText += "Chapters:\n";
      strText += "--------:\n";
      // Chapters are numbered from zero, and the printed number is the index handed to
      // GetChapterName and GetChapterDescription.
      const INDEX ctChapters = GetChaptersCount();
      for (INDEX i = 0; i < ctChapters; i++) {
        strText += CString::FromInt(i) + ") " + GetChapterName(i) + " (" + GetChapterDescription(i) + ")\n";
      }
      strText += "\n";
    }
    // The game information adds what its own debug categories show.
    if (CGameInfoEntity *pgie = GetGameInfo()) strText += pgie->GetDescription();
  }
  return strText;
}

void CWorldInfoEntity::RenderOverlay(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdp != nullptr) {
    // This state serves everything drawn below: the text box, the hostility graph, which sets no
    // state of its own, and the entities' 2D drawing. With the depth test off, the order of the
    // calls alone decides what covers what.
    gfxResetViewTransform();
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pgd->DisableDepthTest();
    pgd->DisableDepthWrite();
  }
  // The text is built even without a draw port; only the drawing of the box depends on one. The
  // listed entities further down are called in either case.
  const CString strText = GetDebugInfoText();
  if (pdp != nullptr && strText != "") {
    Vector2f vSize(0, 0);
    // Measuring has to come first, since the box's edges are worked out from the text's size and
    // the port's width.
    txtMeasureText(vSize, strText, gfxGetDefaultFont());
    const SDebugTextBox dtb = wieDebugTextBox(vSize, pdp->GetFullWidth());
    // The dark quad is drawn before the text so that the text lies on top. The box starts at y 4
    // and the text at y 8, which gives the same inset of 4 as on the left side.
    gfuDrawSimpleQuad(Box3f(dtb.dtb_fLeft, 4.0f, 0.0f, dtb.dtb_fRight, dtb.dtb_fBottom, 0.0f), 0x80000000UL,
                      0x80000000UL, 0x80000000UL, 0x80000000UL);
    gfxPrintText3D(strText, dtb.dtb_fLeft + 4.0f, 8.0f);
  }
  if (IsViewActive(dbg_idHostilityGraph)) RenderHostilityGraph();
  ForEachListed(en_eaRequire2DRendering, [](CBaseEntity *pen) { pen->RenderDebug2D(); });
}

void CWorldInfoEntity::RenderHostilityGraph(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  const CDrawPort *pdp = pgd != nullptr ? pgd->gd_pdpCurrent : nullptr;
  if (pdp == nullptr) return;
  // The panel hangs on the bottom right corner. On a 1920 by 1080 port it covers x 1532 to 1916
  // and y 932 to 1076, and the outline lies half a pixel outside it.
  const FLOAT fW = (FLOAT)pdp->GetFullWidth(), fH = (FLOAT)pdp->GetFullHeight();
  gfuDrawSimpleQuad(Box3f(fW - 388.0f, fH - 148.0f, 0.0f, fW - 4.0f, fH - 4.0f, 0.0f), 0x80000000UL, 0x80000000UL,
                    0x80000000UL, 0x80000000UL);
  gfxDrawRectangle(Box3f(fW - 388.5f, fH - 148.5f, 0.0f, fW - 3.5f, fH - 3.5f, 0.0f), 0xFFFFFFFFUL,
                   GFU_STIPPLE_SOLID);

  // The maximum is a divisor in both the height scale and the colour blend below, so
  // wieHostilityGraphMax has to return a value above zero.
  const INDEX iMax = wieHostilityGraphMax(GetWarMeasure(60.0f));
  gfxPrintText3D(CString::FromInt(iMax), fW - 388.0f, fH - 148.0f);
  // The maximum is mapped to 120 pixels: with iMax 40 the scale is 3, and a sample of 10 comes to
  // 30.
  const FLOAT fScale = 120.0f / (FLOAT)iMax;
  const PIX pixHeight = pdp->GetFullHeight();
  // Oldest first: the entry written next is the oldest one.
  INDEX iPrevious = -1;
  for (INDEX k = 0; k < WORLD_WAR_MEASURE_SAMPLES; k++) {
    // The samples form a ring. With 60 of them and the next write at 58, k runs through 58, 59, 0,
    // 1 and ends at 57, the newest.
    const INDEX iValue = en_aiHostilityGraph[(en_iHostilityEntry + k) % WORLD_WAR_MEASURE_SAMPLES];
    // The first sample has no predecessor, so its segment is drawn flat; the starting -1 in
    // iPrevious is never plotted.
    const INDEX iFrom = k == 0 ? iValue : iPrevious;
    const FLOAT fX0 = fW - 376.0f + 6.0f * (FLOAT)k + 0.5f;
    // A sample of 10 with iMax 40 gives 63.75, rounded to 64. The clamp on the next line covers
    // samples outside the graph's range, and the OR keeps the line opaque.
    const INDEX iBlend = (INDEX)std::lround((FLOAT)iValue / (FLOAT)iMax * 255.0f);
    const COLOR col = colLerp(0xFF00FF00UL, 0xFFFF0000UL, std::clamp<INDEX>(iBlend, 0, 255)) | 0xFF000000UL;
    gfuDrawLine(Vector3f(fX0, wieHostilityGraphY(iFrom, fScale, pixHeight), 0.0f),
                Vector3f(fX0 + 6.0f, wieHostilityGraphY(iValue, fScale, pixHeight), 0.0f), col, GFU_STIPPLE_SOLID);
    iPrevious = iValue;
  }
}

// Fills fc for a puppet whose view should be shown. On FALSE the struct may be partly written,
// since length and radius are set before the last check, so read it only after TRUE.
BOOL wieGetCharacterFOVCone(CPuppetEntity *penPuppet, SCharacterFOVCone &fc) {
  if (penPuppet == nullptr) return FALSE;
  CBrainEntity *penBrain = dynamic_cast<CBrainEntity *>(penPuppet->en_henBrain.Get());
  if (penBrain == nullptr || penBrain->en_henFoeManager.Get() == nullptr) return FALSE;
  // Characters in a fight are not looking any more.
  if (aiBrainHasFoe(penBrain->en_henFoeManager)) return FALSE;
  // Only the sensitivities that include sight.
  const EThreatSensitivity ts = penPuppet->en_tsCurrentThreatSensitivity;
  if (ts != TS_STANDARD && ts != TS_DEAF) return FALSE;
  const FLOAT fRange = penBrain->GetActiveRange();
  // Written as a negated comparison so that a range that is not a number is rejected along with
  // zero and negative ones.
  if (!(fRange > 0.0f)) return FALSE;
  // The cap keeps the cone drawable when the range is huge or infinite.
  fc.fc_fLength = std::min(fRange, 10000.0f);
  // The field of view is a full angle in degrees. At 90 the half angle is 45 degrees with a
  // tangent of 1, so a length of 20 gives a radius of 20.
  const FLOAT fHalfAngle = penBrain->GetFieldOfView() * 0.5f * (FLOAT)(3.14159265358979 / 180.0);
  fc.fc_fRadius = std::tan(fHalfAngle) * fc.fc_fLength;
  if (!std::isfinite(fc.fc_fRadius)) return FALSE;
  fc.fc_qvView = penPuppet->GetViewPlacement();
  // The top byte, 0x40, keeps the cones about a quarter opaque. Good is green, evil red, neutral
  // white, and any other alignment magenta.
  switch (penPuppet->en_baAlignment) {
    case BA_GOOD: fc.fc_col = 0x4000FF00UL; break;
    case BA_EVIL: fc.fc_col = 0x40FF0000UL; break;
    case BA_NEUTRAL: fc.fc_col = 0x40FFFFFFUL; break;
    default: fc.fc_col = 0x40FF00FFUL; break;
  }
  return TRUE;
}

void CWorldInfoEntity::RenderCharacterFOVs(void) {
  CGfxDevice *pgd = gfx_pGfxDevice;
  if (pgd != nullptr) {
    // Cones are hidden by solid things in front of them but write no depth, so overlapping cones
    // don't cut each other out.
    pgd->SetBlendType(GFU_BT_TRANSLUCENT);
    pgd->EnableDepthTest();
    pgd->DisableDepthWrite();
  }
  // The placement in force on entry is the base for every cone and is put back after the loop;
  // otherwise later drawing would be placed relative to the last cone.
  const Matrix34f mModel = pgd != nullptr ? pgd->gd_mObject : Matrix34f::Identity();
  for (INDEX i = 0; i < en_cenPuppetsInExisting.Count(); i++) {
    CPuppetEntity *pen = en_cenPuppetsInExisting[i];
    if (pen == nullptr) {
      conInfo("WorldInfoEntity::RenderCharacterFOVs() One of tested puppets is NULL.\n");
      continue;
    }
    SCharacterFOVCone fc;
    if (pgd == nullptr || !wieGetCharacterFOVCone(pen, fc)) continue;
    // The cone stands along +y with its tip at +y: laid down and turned
    // back, its tip sits at the eyes and it opens along the view.
    static const Quaternion qLayBack = mthAnglesToQuaternion(Vector3f(0.0f, (FLOAT)(3.14159265358979 / 2), 0.0f));
    const Vector3f vForward = fc.fc_qvView.q.Rotate(Vector3f(0.0f, 0.0f, -1.0f));
    // The shape is centred on its placement, so it moves half its length forward. With the eyes at
    // the origin, looking along -z and a length of 20, the centre is at z -10 and the tip, 10
    // behind it, falls on the eyes.
    const QuatVect qvCone(fc.fc_qvView.q * qLayBack, fc.fc_qvView.v + vForward * (fc.fc_fLength * 0.5f));
    pgd->SetObjectPlacement(mModel * qvCone.ToMatrix());
    // The shape takes full extents, hence twice the radius across and the plain length along its
    // axis.
    gfxDrawShape(SGfxShape{GFX_SHAPE_CONE, Vector3f(2.0f * fc.fc_fRadius, fc.fc_fLength, 2.0f * fc.fc_fRadius)},
                 fc.fc_col, TRUE);
  }
  if (pgd != nullptr) pgd->SetObjectPlacement(mModel);
}
