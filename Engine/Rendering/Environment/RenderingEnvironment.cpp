/*
 * Registers the environment class, finds the calling thread's instance and counts frames in it.
 * The service must have started before frame numbers are asked for on a thread using that set.
 */
#include "Engine/Rendering/Environment/RenderingEnvironment.h"
#include "Engine/Rendering/Renderables/ModelRenderable.h"
#include "Engine/Base/Log/CodeGuard.h"

// The comma expression runs the registration during static initialisation; the variable exists
// only to trigger it.
static const BOOL _bDeclared =
  (CExecutionEnvironment::DeclareClass<CRenderingEnvironment>(RENDERINGENVIRONMENT_CLASSNAME), TRUE);

CRenderingEnvironment *renGetRenderingEnvironment(void) {
  CExecutionEnvironmentSet *pees = CExecutionEnvironment::GetCurrentSet();
  if (pees == nullptr) return nullptr;
  return static_cast<CRenderingEnvironment *>(
    CExecutionEnvironment::FindInSet(pees, CExecutionEnvironment::ClassDataType<CRenderingEnvironment>()));
}

INDEX renNextFrameNumber(void) {
  CRenderingEnvironment *pre = renGetRenderingEnvironment();
  if (CODEGUARD_CHECK(pre == nullptr)) return -1;
  // Returns the value before the increment, so the first frame is 0.
  return pre->re_iFrameNumber++;
}

void renStartRendererService(void) {
  CExecutionEnvironment::AddToSet(CExecutionEnvironment::GetThreadBaseEnvironment(), RENDERINGENVIRONMENT_CLASSNAME);
  renRegisterModelRenderer();
}

void renStopRendererService(void) {
  // Undoes the start in reverse order.
  renUnregisterModelRenderer();
  CExecutionEnvironment::RemoveFromSet(CExecutionEnvironment::GetThreadBaseEnvironment(),
                                       RENDERINGENVIRONMENT_CLASSNAME);
}
