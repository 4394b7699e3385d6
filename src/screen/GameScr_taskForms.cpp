// The settings forms of the tasks opened from the auto-play menu: a new form for each opening.
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormLatHinh.h"
#include "screen/GameScr.h"

namespace qel {

void GameScr::openReputationForm() {
  BaseForm::make<FormDanhVong>()->OpenSetting();
}

void GameScr::openUpgradeForm() {
  BaseForm::make<FormDapDo>()->OpenSetting();
}

void GameScr::openCardFlipForm() {
  BaseForm::make<FormLatHinh>()->OpenSetting();
}

}  // namespace qel
