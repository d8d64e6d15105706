// The reflection of the camera, monitor and background-viewer renderables.
#include "Engine/Rendering/ChildViews/BackgroundViewer.h"
#include "Engine/Rendering/ChildViews/CameraRenderable.h"
#include "Engine/Reflection/Declare/Declare.h"

CDataType *CCameraRenderable::mdGetDataType(void) const { return mdTypeOf<CCameraRenderable>(); }

namespace {
// mdByIndex(0) refers to the Ptr<CTexture> entry numbered 0 in _adrChildViews, and the monitor's
// mdByIndex(2) to the camera handle there. Renumbering those entries means changing these members
// too.
constexpr SDeclMember _admCamera[] = {
  MD_MEMBER(CCameraRenderable, cr_fCameraFOV, "FLOAT"),
  MD_MEMBER(CCameraRenderable, ct_vTextureSize, "Vector2l"),
  MD_MEMBER(CCameraRenderable, cr_ptxTarget, mdByIndex(0)),
};
// A monitor keeps its screen's size and the camera it shows in files.
constexpr SDeclMember _admMonitor[] = {
  MD_MEMBER(CMonitorRenderable, mr_vSize, "Vector3f"),
  MD_MEMBER(CMonitorRenderable, mr_hCamera, mdByIndex(2)),
};
constexpr SDeclMember _admBackgroundViewer[] = {
  MD_MEMBER(CSimpleBackgroundViewerRenderable, bv_fDistance, "FLOAT"),
  MD_MEMBER(CSimpleBackgroundViewerRenderable, bv_boxActiveRange, "Box3f"),
};
// The three pointer and handle types come first, each with its own position as its number: 0, 1
// and 2. A new entry placed among them would shift the positions, so further records belong after
// them. The console variable at the end can be set to any INDEX here; RenderToTexture clamps it
// before use.
constexpr SDeclRecord _adrChildViews[] = {
  mdSmartPointerType(0, "Ptr<CTexture>", "CTexture"),
  mdPointerType(1, "CSimpleBackgroundViewerRenderable*", "CSimpleBackgroundViewerRenderable"),
  mdHandleType(2, "Handle<CCameraRenderable>", "CCameraRenderable"),
  mdStruct<CCameraRenderable>("CCameraRenderable").Base("CRenderable").Members(_admCamera),
  mdStruct<CMonitorRenderable>("CMonitorRenderable").Base("CRenderable").Members(_admMonitor),
  mdStruct<CSimpleBackgroundViewerRenderable>("CSimpleBackgroundViewerRenderable").Base("CRenderable")
    .Members(_admBackgroundViewer),
  mdStruct<CSimpleBackgroundViewer>("CSimpleBackgroundViewer"),
  MD_GLOBAL(ren_pixMaxCameraTextureSize, "INDEX").Flags(MDGF_CONSOLEVAR),
};
}  // namespace
MD_DECLARE_BLOCK("Engine", "Rendering/ChildViews", _adrChildViews);
