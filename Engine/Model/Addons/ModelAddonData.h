#pragma once
// CBaseModelAddonData: what one addon made for one model renderable. It
// belongs to the entity that asked for it and refers to the renderable and
// to what it made by handle only.

#include "Engine/Base/Types.h"
#include "Engine/Base/Memory/Handle.h"
#include "Engine/Base/Memory/Object.h"

class CModelRenderable;

class CBaseModelAddonData : public CObject {
public:
  // The renderable the data was made for; set by the caller after CreateData.
  Handle<CModelRenderable> bmad_hmr;

  CBaseModelAddonData() = default;
  CBaseModelAddonData(const CBaseModelAddonData &) = default;
  CBaseModelAddonData &operator=(const CBaseModelAddonData &) = default;
  ~CBaseModelAddonData() override = default;
  CDataType *mdGetDataType(void) const override = 0;

  // Undoes the addon's effect on the world: deletes what it made, removes
  // what it stamped.
  virtual void Remove(void) = 0;
  // Starts what the data plays again from the beginning (kinds that play).
  virtual void Restart(void) {}
};
