#include "road/TrafficPlayerHook.h"

#include "platform/core/Log.h"
#include "platform/traffic/TrafficManager.h"
#include "road/CarInformation.h"

using namespace eng;

void TrafficPlayerHook::Start() {
  TrafficManager* m = GetComponent<TrafficManager>();
  if (!m) {
    Log("TrafficPlayerHook: no traffic manager on '" + gameObject().name() + "'");
    return;
  }
  if (CarInformation* ci = CarInformation::Instance()) {
    m->player = &ci->transform();
    if (const VehicleController* v =
            ci->_carController ? ci->_carController.Get() : ci->GetComponent<VehicleController>()) {
      m->playerLength = v->params.length;
      m->playerWidth = v->params.width;
    }
  }
  m->RegisterAsManager();
}
