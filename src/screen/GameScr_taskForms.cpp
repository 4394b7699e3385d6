// The settings forms of the tasks opened from the auto-play menu: a new form for each opening.
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormLatHinh.h"
#include "screen/GameScr.h"

namespace qel {

void GameScr::openUpgradeForm() { BaseForm::make<FormDapDo>()->OpenSetting(); }

void GameScr::openCardFlipForm() { BaseForm::make<FormLatHinh>()->OpenSetting(); }

}  // namespace qel
