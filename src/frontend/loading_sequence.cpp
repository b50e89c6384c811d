#include "frontend/loading_sequence.h"

#include <string>

#include "platform/core/log.h"
#include "platform/present/ui/image.h"
#include "platform/storage/preferences.h"

namespace airtime {

int CountLoadingRun() {
  int runs = Preferences::GetInt(kLoadingAdSkipKey, 0);
  Log::Info("the number " + std::to_string(runs));
  Preferences::SetInt(kLoadingAdSkipKey, runs + 1);
  // Written at once: the count must survive a process that never reaches a clean quit.
  Preferences::Save();
  return runs + 1;
}

void ShowLoadProgress(Image* bar, const AsyncOperationPtr& load) {
  if (!bar || !load) return;
  float progress = load->Progress();
  bar->SetFillAmount(progress >= 0.9f ? 1.0f : progress);
}

}  // namespace airtime
