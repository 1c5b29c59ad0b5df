#include "course/IndicatorButton.h"

#include "course/CarState.h"

using namespace eng;

void IndicatorButton::Click() {
  MobileControls* c = controls.Get();
  VehicleController* v = c ? c->vehicle.Get() : nullptr;
  if (!v) return;
  CarState* cs = CarState::Instance();
  switch (kind) {
    case Kind::Left:
    case Kind::Right: {
      const IndicatorMode mode = kind == Kind::Left ? IndicatorMode::Left : IndicatorMode::Right;
      const bool off = v->indicatorsOn == mode;
      v->indicatorsOn = off ? IndicatorMode::Off : mode;
      if (cs) cs->m_TrangThaiXiNhan = off ? "" : (kind == Kind::Left ? "BatXiNhanTrai" : "BatXiNhanPhai");
      break;
    }
    case Kind::Hazard: {
      const bool off = v->indicatorsOn == IndicatorMode::All;
      v->indicatorsOn = off ? IndicatorMode::Off : IndicatorMode::All;
      if (cs) cs->m_TrangThaiNguyHiem = off ? "" : "1";
      break;
    }
  }
}
