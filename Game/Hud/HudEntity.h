#pragma once
// The player's head-up display as an entity: an ordered list of HUD
// elements that it owns. Effects reach a player's elements through the
// player puppet's HUD handle; drawing and stepping the elements belong to
// the elements themselves.
//
//   CBloodSprayHudElement *pbshe = CHudEntity::GetBloodSprayElement(penHud);

#include "Engine/Base/Types.h"
#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Base/Memory/Object.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/World/Entities/SBaseEntity.h"

class CBloodSprayHudElement;

// One element of a HUD.
class CHudElement : public CObject {
public:
  ~CHudElement() override = default;
  CDataType *mdGetDataType(void) const override;
  // The weapons list sounds a weapon change of the next and previous
  // commands; other elements have nothing to sound.
  virtual void PlayChangeSound(void) {}
};

class CHudEntity : public SBaseEntity {
public:
  CDynamicContainer<CHudElement> hud_cheHudElements;  // owned, in drawing order
  Handle<CEntity> hud_henOwner;                       // the player puppet it shows

  CHudEntity();
  ~CHudEntity() override;
  CDataType *mdGetDataType(void) const override;

  // Appends an element; the HUD owns it from now on.
  void AddElement(CHudElement *phe);
  // The first element whose class is or derives from the named class; null
  // without one or for a class the reflection does not know.
  CHudElement *FindElementByClass(const char *strClassName) const;
  // The first element whose class is or derives from the blood spray
  // element; null without one. A null HUD trips the code guard.
  static CBloodSprayHudElement *GetBloodSprayElement(CHudEntity *penHud);
};
