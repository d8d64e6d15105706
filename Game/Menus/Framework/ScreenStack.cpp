/*
 * Keeps the open menu screens as a list linked downwards through ms_pmsBelow, starting at
 * mss_pmsTop. Opening a screen finds its class by name through reflection, creates it, builds its
 * widgets and links it in as the new top. Closing only unlinks a screen and puts it on the
 * released list; menDeleteClosedScreens frees it later, so code of a closed screen can still
 * finish. The layout pass climbs from the lowest visible screen to the top, while stepping covers
 * the screens below a given one.
 */
#include "Game/Menus/Framework/ScreenStack.h"
#include "Game/Menus/Framework/MenuParamHolder.h"
#include "Game/Menus/Framework/MenuSounds.h"
#include "Game/Menus/MenuFramework.h"
#include "Game/Instance/ProjectInstance.h"
#include "Game/Project/GameConstants.h"
#include "Game/States/MenuState.h"
#include "Engine/Base/Log/Exception.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/StringFunctions.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/MetaPointer.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include "Engine/Rendering/Canvas.h"
#include <cctype>
#include <string>

INDEX CMenuScreenStack::Count(void) const {
  INDEX ct = 0;
  for (const CMenuScreen *pms = mss_pmsTop; pms != nullptr; pms = pms->ms_pmsBelow) ct++;
  return ct;
}

BOOL CMenuScreenStack::Contains(const CMenuScreen *pms) const {
  // Lets menFindScreen pass on whatever a handle yields, null included.
  if (pms == nullptr) return FALSE;
  for (const CMenuScreen *pmsOn = mss_pmsTop; pmsOn != nullptr; pmsOn = pmsOn->ms_pmsBelow) {
    if (pmsOn == pms) return TRUE;
  }
  return FALSE;
}

// Null is accepted because a closing screen passes its underlay and overlay without testing them.
// The search for an earlier entry keeps a screen from being deleted twice.
void CMenuScreenStack::Release(CMenuScreen *pms) {
  if (pms == nullptr) return;
  for (INDEX i = 0; i < mss_apmsReleased.Count(); i++) {
    if (mss_apmsReleased[i] == pms) return;
  }
  mss_apmsReleased.Push() = pms;
}

CMenuScreenStack &menGetScreenStack(void) {
  // Made on first use and kept for the whole run, as the other registries.
  static CMenuScreenStack *pmss = new (memAllocateRaw(sizeof(CMenuScreenStack))) CMenuScreenStack;
  return *pmss;
}

namespace {

// CMenuScreen itself counts as well as the classes derived from it.
BOOL IsScreenType(CDataType *pdt) {
  CDataType *pdtScreen = mdTypeOf<CMenuScreen>();
  return pdt != nullptr && pdtScreen != nullptr && (pdt == pdtScreen || mdIsDerivedFrom(pdt, pdtScreen));
}

// The class of the name, else of the name with its first "S" made a "C"
// ("SMainMenu" is "CMainMenu").
CDataType *FindScreenType(const char *strName) {
  CDataType *pdt = mdFindDataTypeByName(strName);
  if (pdt != nullptr) return pdt;
  std::string strRetry = strName;
  for (char &ch : strRetry) {
    // Upper and lower case both match, and only the first match is changed: "msMain" is retried as
    // "mCMain". The cast is needed because toupper is undefined for negative char values.
    if (toupper((unsigned char)ch) != 'S') continue;
    ch = 'C';
    return mdFindDataTypeByName(strRetry.c_str());
  }
  return nullptr;
}

}  // namespace

CDataType *menFindScreenClass(const char *strClassName) {
  CDataType *pdt = FindScreenType(strNonNull(strClassName));
  return IsScreenType(pdt) ? pdt : nullptr;
}

CMenuScreen *menCreateScreen(const char *strClassName, const CMenuParamHolder *pmph) {
  const char *strName = strNonNull(strClassName);
  CDataType *pdt = menFindScreenClass(strName);
  if (pdt == nullptr) {
    conError("Invalid menu screen name %1.\n", strName);
    return nullptr;
  }
  CExceptionContext ec;
  CMetaPointer mp;
  mdCreateObject_t(mp, ec, pdt);
  if (ec.HasException()) {
    conError("%1\n", ec.GetText());
    return nullptr;
  }
  if (mp.mp_pvObject == nullptr) return nullptr;
  // The type of the object actually made is tested again before the cast below, and an object of
  // another type is deleted through that type.
  if (!IsScreenType(mp.mp_pdtDataType)) {
    mdDeleteObject(mp.mp_pdtDataType, mp.mp_pvObject);
    return nullptr;
  }
  // Screen classes derive from CMenuScreen alone: it starts the object.
  CMenuScreen *pms = static_cast<CMenuScreen *>(mp.mp_pvObject);
  // The order matters: the root is read only after BuildWidgets and OnBuilt have run, so
  // OnPostCreate reaches the widgets both have made.
  pms->BuildWidgets(strName, pmph);
  pms->OnBuilt();
  menPostCreateWidgets(pms->ms_pwidRoot);
  return pms;
}

CMenuScreen *menPushScreen(const char *strClassName, const CMenuParamHolder *pmph) {
  if (men_bDisableMenuSystem) return nullptr;
  CMenuScreen *pms = menCreateScreen(strClassName, pmph);
  if (pms == nullptr) return nullptr;
  CMenuScreenStack &mss = menGetScreenStack();
  // The new screen is complete by now, so a failed creation leaves the old top active and the
  // stack unchanged. A screen pushed during the building ends up below this one.
  if (mss.mss_pmsTop != nullptr) mss.mss_pmsTop->OnDeactivate();
  pms->ms_pmsBelow = mss.mss_pmsTop;
  mss.mss_pmsTop = pms;
  // Called once the screen is linked, so it already finds itself on top.
  pms->OnActivate();
  return pms;
}

void CMenuScreen::Close(INDEX iCommand) {
  CMenuScreenStack &mss = menGetScreenStack();
  if (mss.mss_pmsTop != this) {
    // Taken out from under the top (a box the game closes by its handle):
    // the screens above it stay as they are.
    CMenuScreen *pmsAbove = menGetScreenAbove(this);
    // Neither the top nor below another screen means not stacked, so closing a screen a second
    // time does nothing.
    if (pmsAbove == nullptr) return;
    pmsAbove->ms_pmsBelow = ms_pmsBelow;
    ms_pmsBelow = nullptr;
    mss.Release(ms_pmsUnderlay);
    mss.Release(ms_pmsOverlay);
    mss.Release(this);
    return;
  }
  // Both calls run while the screen is still the top; the one below is activated only after the
  // top has moved.
  OnClosing();
  OnDeactivate();
  mss.mss_pmsTop = ms_pmsBelow;
  ms_pmsBelow = nullptr;
  if (mss.mss_pmsTop != nullptr) mss.mss_pmsTop->OnActivate();
  mss.Release(ms_pmsUnderlay);
  mss.Release(ms_pmsOverlay);
  // Closing the last screen stops the sounds instead of playing the command's; command 0 plays
  // none.
  if (mss.mss_pmsTop == nullptr) {
    menStopSounds();
  } else if (iCommand != 0) {
    menPlayCommandSound(iCommand);
  }
  // Deleted at the menu state's end of frame: the screen may still be
  // running the code that closed it.
  mss.Release(this);
}

void menCloseAllScreens(void) {
  // A movie never plays on without the screens it was started from.
  CProjectInstance *ppi = prjGetProjectInstance();
  if (ppi != nullptr) ppi->StopMovie();
  CMenuScreen *pms = menGetScreenStack().mss_pmsTop;
  while (pms != nullptr) {
    // Read before Close, which clears the link.
    CMenuScreen *pmsBelow = pms->ms_pmsBelow;
    pms->Close(0);
    pms = pmsBelow;
  }
}

BOOL menIsAnyScreenOpen(void) {
  CMenuFramework *pmf = menGetFramework();
  // The stack answers directly only while no framework is installed.
  return pmf != nullptr ? pmf->IsAnyScreenOpen() : menGetScreenStack().mss_pmsTop != nullptr;
}

CMenuScreen *menGetActiveScreen(void) { return menGetScreenStack().mss_pmsTop; }

Handle<CMenuScreen> menGetActiveScreenHandle(void) { return Handle<CMenuScreen>(menGetScreenStack().mss_pmsTop); }

CMenuScreen *menFindScreen(ULONG ulHandle) {
  if (ulHandle == 0) return nullptr;
  CMenuScreen *pms = Handle<CMenuScreen>::FromValue(ulHandle).Get();
  // A closed screen that waits for deletion is still an object, but it is no longer stacked and so
  // is not found.
  return menGetScreenStack().Contains(pms) ? pms : nullptr;
}

void menCloseScreen(ULONG ulHandle) {
  CMenuScreen *pms = menFindScreen(ulHandle);
  if (pms != nullptr) pms->Close(0);
}

void menDeleteClosedScreens(void) {
  CStaticStackArray<CMenuScreen *> &apms = menGetScreenStack().mss_apmsReleased;
  // A destructor may close or release more screens: take them one by one.
  while (apms.Count() > 0) {
    // Taken off the list before the delete, so the destructor can add entries without disturbing
    // the loop.
    CMenuScreen *pms = apms.Pop();
    obDeleteObject(pms);
  }
}

// The links only lead down, so the screen above is found by walking from the top.
CMenuScreen *menGetScreenAbove(const CMenuScreen *pms) {
  if (pms == nullptr) return nullptr;
  for (CMenuScreen *pmsOn = menGetScreenStack().mss_pmsTop; pmsOn != nullptr; pmsOn = pmsOn->ms_pmsBelow) {
    if (pmsOn->ms_pmsBelow == pms) return pmsOn;
  }
  return nullptr;
}

// With a see-through popup over an opaque menu over a third screen, this gives the menu. The
// bottom screen ends the search even when it is not opaque.
CMenuScreen *menGetLowestVisibleScreen(void) {
  CMenuScreen *pms = menGetScreenStack().mss_pmsTop;
  while (pms != nullptr && !pms->IsOpaque() && pms->ms_pmsBelow != nullptr) pms = pms->ms_pmsBelow;
  return pms;
}

void menLayoutScreens(CDrawPort *pdp) {
  CMenuState *pms = prjGetCurrentMenuState();
  if (pms == nullptr || pms->ms_pmsoSound == nullptr || pdp == nullptr) return;
  // Each call gets a new number, and a screen stamped with it is done. At 42, a screen stamped 41
  // is laid out and stamped 42; the next pass skips it, finds nothing to do and returns.
  const ULONG ulAge = ++pms->ms_pmsoSound->mso_ulLayoutCounter;
  const Vector2l vSize(pdp->GetFullWidth(), pdp->GetFullHeight());
  // A screen's layout may push screens; they are laid out in this frame too.
  for (;;) {
    BOOL bLaidOut = FALSE;
    // A screen that closes itself during its layout has none above it any more, which ends this
    // walk early; the next pass picks up the others.
    for (CMenuScreen *pmsVisit = menGetLowestVisibleScreen(); pmsVisit != nullptr;
         pmsVisit = menGetScreenAbove(pmsVisit)) {
      if (pmsVisit->ms_pwidRoot == nullptr || pmsVisit->ms_ulStepAge == ulAge) continue;
      // Size and scale are set first because the layout works from them.
      pmsVisit->ms_vClientSize = vSize;
      pmsVisit->ms_fScale = menGetScale(vSize.y);
      pmsVisit->LayoutRoot();
      pmsVisit->ms_ulStepAge = ulAge;
      bLaidOut = TRUE;
    }
    if (!bLaidOut) return;
  }
}

void menStepScreensBelow(CMenuScreen *pms) {
  if (pms == nullptr) return;
  // The links lead from top to bottom but the steps go the other way, so the screens are collected
  // first. This also keeps the walk whole when a step closes a screen and clears its link.
  CStaticStackArray<CMenuScreen *> apmsBelow;
  for (CMenuScreen *pmsBelow = pms->ms_pmsBelow; pmsBelow != nullptr; pmsBelow = pmsBelow->ms_pmsBelow) {
    apmsBelow.Push() = pmsBelow;
  }
  for (INDEX i = apmsBelow.Count() - 1; i >= 0; i--) apmsBelow[i]->Step();
}
