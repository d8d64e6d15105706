#pragma once
// The addon data of one model renderable, kept by the entity that shows it:
// made from every addon of the configuration's host when the entity shows
// the model, removed and deleted when it goes.
//
//   CModelAddonDataList cbmad;
//   mdlCreateModelAddonData(pmr, cbmad);
//   ...
//   mdlRestartModelAddonData(cbmad);   // the model's effects restart
//   mdlDestroyModelAddonData(cbmad);

#include "Engine/Base/Containers/DynamicContainer.h"
#include "Engine/Model/Addons/ModelAddonData.h"

class CModelRenderable;

// Not owning: entries are removed and deleted by mdlDestroyModelAddonData.
typedef CDynamicContainer<CBaseModelAddonData> CModelAddonDataList;

// Appends the data of every addon of every set of the renderable's
// configuration's host (each followed to its successor), in host, set and
// addon order; null sets, addons and results are skipped, each result gets
// the renderable's handle. A missing renderable or configuration trips the
// code guard and makes nothing.
void mdlCreateModelAddonData(CModelRenderable *pmr, CModelAddonDataList &cbmad);
// Removes and deletes every entry (a null entry trips the code guard), then
// empties and frees the list.
void mdlDestroyModelAddonData(CModelAddonDataList &cbmad);
// Restarts what every entry plays from its beginning, when the model's
// effects restart; null entries are skipped.
void mdlRestartModelAddonData(const CModelAddonDataList &cbmad);
