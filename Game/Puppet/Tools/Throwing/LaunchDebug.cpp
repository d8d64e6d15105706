/*
 * Draws the launch frame of a thrown tool and two heading arcs, one at the lowest and one at the
 * highest pitch of its ranges. The displays belong to the throwing puppet and are found again by
 * owner, category and name, so repeated throws move the same three objects instead of piling up
 * new ones. When the category is off, the next call removes them.
 */
#include "Game/Puppet/Tools/Throwing/LaunchDebug.h"
#include "Game/Puppet/Entity/PuppetEntity.h"
#include "Game/Puppet/Tools/LaunchVelocities.h"
#include "Debug/Config/DebugConfig.h"
#include "Debug/Objects/DebugObjects.h"
#include "Debug/Objects/DebugValues.h"
#include "Debug/Objects/DebugViews.h"
#include "Engine/Base/Math/Numeric/Constants.h"
#include "Engine/Base/Math/Algebra/Euler.h"
#include "Engine/Base/Math/Algebra/Rotation.h"
#include "Game/Puppet/PuppetConstants.h"
#include <typeinfo>

namespace {
constexpr FLOAT SHOWN_DEGREES = MTH_PI / 180.0f;

// The owner's display of the name and kind, made when there is none.
template<class T> T *OwnDisplay(const CMetaHandle &mh, const char *strName) {
  CDebugObject *pdo = dbgFindDebugObject(mh, dbg_idPuppetToolThrowingAngles, strName);
  // The exact type is compared before the cast, so an object of another class under the same name
  // is not reused; a new display is made instead.
  if (pdo != nullptr && typeid(*pdo) == typeid(T)) return static_cast<T *>(pdo);
  T *pt = new T;
  pt->do_mhOwner = mh;
  pt->do_idCategory = dbg_idPuppetToolThrowingAngles;
  pt->do_strName = strName;
  dbgAddDebugObject(pt);
  return pt;
}

void ShowHeadingRange(const CMetaHandle &mh, const char *strName, const CLaunchVelocities &lv, FLOAT fPitch,
                      const Matrix34f &mFrame, COLOR col) {
  CDebugViewAngleH *pdva = OwnDisplay<CDebugViewAngleH>(mh, strName);
  // The pitch is multiplied on the right, so it tilts the arc about the launch frame's own axis
  // and not the world's. The ranges are in degrees and the views take radians: a heading limit of
  // 90 becomes about 1.571.
  const Matrix33f mPitched = mFrame.Rotation() * mthAnglesToMatrix(Vector3f(0.0f, fPitch * SHOWN_DEGREES, 0.0f));
  pdva->dva_qRotation = mthMatrixToQuaternion(mPitched);
  pdva->dva_vPosition = mFrame.Translation();
  pdva->dva_fAngle0 = lv.lv_fMinHeading * SHOWN_DEGREES;
  pdva->dva_fAngle1 = lv.lv_fMaxHeading * SHOWN_DEGREES;
  pdva->dva_col = col;
}
}  // namespace

void ptlShowLaunchRanges(CPuppetEntity *penOwner, const CLaunchVelocities &lv, const Matrix34f &mFrame) {
  if (penOwner == nullptr || !dbgIsDebuggingAllowed()) return;
  // The handle pairs the puppet with its data type and is the owner key for finding, making and
  // removing the displays.
  const CMetaHandle mh(penOwner, penOwner->mdGetDataType());
  if (!dbgIsCategoryActive(dbg_idPuppetToolThrowingAngles)) {
    dbgRemoveDebugObjects(mh, IDENT(), dbg_idPuppetToolThrowingAngles);
    return;
  }
  CDebugViewQuatVect *pdvqv = OwnDisplay<CDebugViewQuatVect>(mh, "Space");
  pdvqv->dvqv_qvPlacement = QuatVect(mthMatrixToQuaternion(mFrame.Rotation()), mFrame.Translation());
  ShowHeadingRange(mh, "P min", lv, lv.lv_fMinPitch, mFrame, 0x40FF0000UL);
  ShowHeadingRange(mh, "P max", lv, lv.lv_fMaxPitch, mFrame, 0x40FF7F7FUL);
}
