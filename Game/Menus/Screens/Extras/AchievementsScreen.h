#pragma once
// The achievements ("CMSAchievements"): on a platform that wants the menus
// to list them (feature GEF_ACHIEVEMENT_LIST) every achievement of the
// active user with its icon, title and description, ending with the count
// and a bar of those earned; on the others the platform's own view. The
// icons arrive from the platform when it likes: a turning indicator stands
// in for each until then.

#include "Game/Menus/Framework/MenuScreen.h"
#include "Engine/Base/Containers/DynamicContainer.h"

class CImageWidget;
class CInfiniteProgressBarWidget;

class CMSAchievements : public CMenuScreen {
public:
  // One per achievement, in list order; the widget tree owns them.
  CDynamicContainer<CImageWidget> ms_cwidIcons;
  CDynamicContainer<CInfiniteProgressBarWidget> ms_cwidLoadingIndicators;

  CMSAchievements();
  CDataType *mdGetDataType(void) const override;
  void BuildWidgets(const char *strClassName, const CMenuParamHolder *pmph) override;
  // The icons delivered since the build replace their indicators.
  void LayoutRoot(void) override;
};

// Opens the achievements of the active user: the platform's view without
// the feature; else the screen, or, while the list is empty (statistics not
// yet delivered, or offline), the Yes/No box "AchievementsUnavailableOffline"
// with the platform's text.
void menOpenAchievements(void);
