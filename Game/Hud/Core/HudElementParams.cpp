/*
 * Holds the one parameter database in use and pairs element classes with record classes purely by
 * name. CreateElement goes from record to element by cutting "Params" off the class name, and
 * hudFindElementParams goes back by adding it. The other accessors go through
 * hudGetElementsParamsDatabase, which builds the default database when none is held, so they work
 * before anything has been loaded.
 */
#include "Game/Hud/Core/HudElementParams.h"
#include "Game/Hud/Core/HudElement.h"
#include "Game/Hud/Elements/DefaultGaugesParams.h"
#include "Game/Hud/Elements/DefaultPresentationParams.h"
#include "Game/Hud/Elements/Match/MatchDefaults.h"
#include "Game/Hud/Elements/Texts/DefaultTextElementsParams.h"
#include "Game/Hud/Elements/Messages/ItemPickedHudElement.h"
#include "Game/Hud/Elements/Messages/MessagesHudElement.h"
#include "Game/Hud/Elements/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Engine/Base/Log/Log.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Types/TypeRegistry.h"
#include "Engine/Reflection/Types/TypeRelations.h"
#include "Engine/Reflection/Values/ValueOperations.h"
#include <cstring>

CHudElementsParamsDatabase::~CHudElementsParamsDatabase() {
  // The graph is a raw pointer with its own delete function, and it may be absent.
  if (hed_pgrResolutionScaleGraph != nullptr) grDeleteGraph(hed_pgrResolutionScaleGraph);
  hed_pgrResolutionScaleGraph = nullptr;
  hed_chepHudElementsParams.DeleteAll();
}

CHudElement *CHudElementParams::CreateElement(void) const {
  CDataType *pdtParams = mdGetDataType();
  if (pdtParams == nullptr) return nullptr;
  const char *strParams = pdtParams->dt_idName.GetName();
  static constexpr size_t ctSuffix = sizeof("Params") - 1;
  const size_t ctName = strlen(strParams);
  // The length test comes first, because a name shorter than the six letters of the suffix would
  // put the compared address before the string's start. "Params" alone is refused too, as it
  // leaves no element name.
  if (ctName <= ctSuffix || strcmp(strParams + ctName - ctSuffix, "Params") != 0) return nullptr;
  // "CVQ1MessagesHudElementParams" has 28 characters, so the first 22 are kept:
  // "CVQ1MessagesHudElement".
  const CString strElement = CString(strParams).Left((INDEX)(ctName - ctSuffix));
  CDataType *pdtElement = mdFindDataType(IDENT(strElement.ConstData()));
  // Only an element class: a record named after anything else (a texture,
  // the element base itself, through a record of the record base) makes
  // nothing.
  CDataType *pdtBase = mdTypeOf<CHudElement>();
  if (pdtElement == nullptr || pdtElement == pdtBase || !mdIsDerivedFrom(pdtElement, pdtBase)) return nullptr;
  CMetaPointer mp;
  mdCreateObjectOfType(mp, pdtElement);
  if (mp.mp_pvObject == nullptr) return nullptr;
  CHudElement *phe = static_cast<CHudElement *>(static_cast<CObject *>(mp.mp_pvObject));
  // Binds the element to the very record that made it, until Initialize looks the record up by
  // class. The cast is needed because this method is const and the handle is not.
  phe->he_hhepParams = Handle<CHudElementParams>(const_cast<CHudElementParams *>(this));
  return phe;
}

static Ptr<CHudElementsParamsDatabase> _phedHeld;

CHudElementsParamsDatabase *hudNewDefaultElementsParamsDatabase(void) {
  CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  // The order of these additions is the drawing order, and elements placed relative to the
  // previous one depend on it.
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CVQ1MessagesHudElementParams>(mdTypeOf<CVQ1MessagesHudElementParams>()));
  phed->hed_chepHudElementsParams.Add(memNewTypedObject<CHorizontalWeaponsListHudElementParams>(
    mdTypeOf<CHorizontalWeaponsListHudElementParams>()));
  hudAddDefaultGaugesParams(phed);
  // The last pick-up's record, which the player code fills; it draws nothing.
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CItemPickedHudElementParams>(mdTypeOf<CItemPickedHudElementParams>()));
  hudAddDefaultTextElementsParams(phed);
  hudAddDefaultBarsParams(phed);
  hudAddDefaultAmmoAndOverlaysParams(phed);
  hudAddDefaultAnalyzerParams(phed);
  hudAddDefaultPlayerListParams(phed);
  hudAddDefaultMatchParams(phed);
  return phed;
}

CHudElementsParamsDatabase *hudGetElementsParamsDatabase(void) {
  if (_phedHeld.Get() == nullptr) _phedHeld = hudNewDefaultElementsParamsDatabase();
  return _phedHeld.Get();
}

void hudSetElementsParamsDatabase(CHudElementsParamsDatabase *phed) { _phedHeld = phed; }

CCommonSimpleHudElmParams *hudGetCommonSimpleParams(void) {
  // The pointer reaches into the held database, so it must not be kept across a call that installs
  // another one.
  return &hudGetElementsParamsDatabase()->hed_chpCommonSimpleHudElmParams;
}

CDynamicContainer<CHudElementParams> *hudGetParamsList(void) {
  return &hudGetElementsParamsDatabase()->hed_chepHudElementsParams;
}

Handle<CHudElementParams> hudFindElementParams(CDataType *pdtElement) {
  if (pdtElement == nullptr) return nullptr;
  const CString strParams = CString(pdtElement->dt_idName.GetName()) + "Params";
  CDataType *pdtParams = mdFindDataType(IDENT(strParams.ConstData()));
  if (pdtParams == nullptr) {
    conWarning("Can't find data type for params class: %1 to create parameters.\n", strParams);
    return nullptr;
  }
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
    // Types are compared for identity, so a record of a derived class does not match.
    if (phep->mdGetDataType() == pdtParams) return Handle<CHudElementParams>(phep);
  }
  return nullptr;
}
