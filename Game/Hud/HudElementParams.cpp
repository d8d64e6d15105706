/*
 * Keeps one held database of parameter records, makes a default one when none is held, and finds
 * an element's record by comparing class names. All access goes through
 * hudGetElementsParamsDatabase, so the lookups work without any setup.
 */
#include "Game/Hud/HudElementParams.h"
#include "Game/Hud/MessagesHudElement.h"
#include "Game/Hud/WeaponsList/HorizontalWeaponsListHudElement.h"
#include "Engine/Base/Memory/MemoryObjects.h"
#include "Engine/Base/Text/String.h"
#include "Engine/Reflection/Types/TypeRegistry.h"

// The container holds plain pointers, so the records have to be deleted explicitly.
CHudElementsParamsDatabase::~CHudElementsParamsDatabase() { hed_chepHudElementsParams.DeleteAll(); }

static Ptr<CHudElementsParamsDatabase> _phedHeld;

CHudElementsParamsDatabase *hudNewDefaultElementsParamsDatabase(void) {
  CHudElementsParamsDatabase *phed = new (mdTypeOf<CHudElementsParamsDatabase>()) CHudElementsParamsDatabase;
  // The order of the Add calls is the drawing order: messages first, then the weapons list.
  phed->hed_chepHudElementsParams.Add(
    memNewTypedObject<CVQ1MessagesHudElementParams>(mdTypeOf<CVQ1MessagesHudElementParams>()));
  phed->hed_chepHudElementsParams.Add(memNewTypedObject<CHorizontalWeaponsListHudElementParams>(
    mdTypeOf<CHorizontalWeaponsListHudElementParams>()));
  return phed;
}

CHudElementsParamsDatabase *hudGetElementsParamsDatabase(void) {
  if (_phedHeld.Get() == nullptr) _phedHeld = hudNewDefaultElementsParamsDatabase();
  return _phedHeld.Get();
}

void hudSetElementsParamsDatabase(CHudElementsParamsDatabase *phed) { _phedHeld = phed; }

CCommonSimpleHudElmParams *hudGetCommonSimpleParams(void) {
  // The result points into the held database, so it should be fetched anew after another database
  // is installed.
  return &hudGetElementsParamsDatabase()->hed_chpCommonSimpleHudElmParams;
}

Handle<CHudElementParams> hudFindElementParams(CDataType *pdtElement) {
  if (pdtElement == nullptr) return nullptr;
  const CString strParams = CString(pdtElement->dt_idName.GetName()) + "Params";
  CHudElementsParamsDatabase *phed = hudGetElementsParamsDatabase();
  for (INDEX i = 0; i < phed->hed_chepHudElementsParams.Count(); i++) {
    CHudElementParams *phep = phed->hed_chepHudElementsParams[i];
    // Names must match exactly, so a record of a derived class is not found under its base's name.
    if (strParams == phep->mdGetDataType()->dt_idName.GetName()) return Handle<CHudElementParams>(phep);
  }
  return nullptr;
}
