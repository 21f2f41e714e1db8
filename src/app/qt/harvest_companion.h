#pragma once
#include "core/runtime.h"
#include "harvest/web_harvest.h"
#include "show/show_companions.h"

// The show's web harvest hooks, filled from the harvester.
inline void ConnectWebHarvest(core::Runtime& rt, show::ShowCompanions& companions) {
  companions.StartWebHarvest = [&rt](const show::HarvestHooks& hooks) {
    harvest::StartWebHarvest(rt, {hooks.WakeRunner, hooks.ShowNotice});
  };
  companions.ClearWebPageQueue = [] { harvest::ClearWebPageQueue(); };
}
