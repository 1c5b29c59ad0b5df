#include "scenes/ReplayScene.h"

#include "ads/RemoteController.h"
#include "history/ReplayControls.h"
#include "history/ReplayPlayer.h"
#include "history/ReplayRequest.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Light.h"
#include "platform/ui/Slider.h"
#include "scenes/CourseLayout.h"
#include "scenes/RoadScene.h"
#include "scenes/VehicleBuilder.h"
#include "scenes/ui/Kit.h"
#include "shell/GameScenes.h"

using namespace eng;
using namespace scenes::ui;

namespace scenes {

namespace {

Slider* Scrubber(Transform& parent, const Place& p) {
  Image* track = Panel(parent, "Scrubber", p, theme::kNavyLight, 12);
  auto* slider = track->gameObject().AddComponent<Slider>();
  Image* fill = Panel(track->transform(), "Fill", At(0, 0.5f, 0, 0, 0, p.size.y), theme::kBlue, 12);
  fill->raycastTarget = false;
  fill->rectTransform()->pivot = {0, 0.5f};
  Image* handle = Panel(track->transform(), "Handle", At(0.5f, 0.5f, 0, 0, 52, 52), theme::kText, 26);
  handle->raycastTarget = false;
  slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
  slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
  slider->targetGraphic = handle;
  return slider;
}

}  // namespace

void BuildReplayScene(Engine& e) {
  const history::RunRecord& run = history::ReplayRequest::Get();
  const bool truck = run.vehicle == "truck";
  e.SetTimeScale(1);

  GameObject* sun = e.CreateObject("Sun");
  sun->transform().SetEulerAngles({52, 35, 0});
  sun->AddComponent<eng::Light>();
  if (run.test == history::RunTest::Road)
    BuildRoadTown(e);
  else
    BuildCourseLayout(e, "course", truck);

  // The vehicle without a judge: it only shows where the recording puts it.
  VehicleRig rig = BuildVehicle(e, truck ? "Truck" : "Car", VehicleParams::Load(truck ? "truck" : "car"), truck);
  rig.views[0]->SetActive(false);
  rig.views[1]->SetActive(true);
  rig.root->SetActive(true);

  auto* player = e.CreateObject("Replay")->AddComponent<history::ReplayPlayer>();
  player->vehicle = rig.controller;

  // ---- the controls ----
  GameObject* canvas = MakeCanvas(e, "ReplayHUD", 0);
  Transform& c = canvas->transform();
  auto* controls = canvas->AddComponent<history::ReplayControls>();
  controls->player = player;
  for (GameObject* v : rig.views) controls->views.emplace_back(v);
  controls->mirrors = BuildMirrorSlots(c, {&rig});

  Image* info = Panel(c, "Info", At(0, 1, 30, -30, 900, 130), theme::kHudPanel, theme::kHudRadius);
  Label(info->transform(), "Caption", At(0, 1, 24, -10, 860, 40), "XEM LẠI BÀI THI",
        {26, theme::kHudCaption, TextAnchor::MiddleLeft, true});
  Label(
      info->transform(), "Title", At(0, 0, 24, 14, 860, 66),
      run.TestLabel() + " · " + run.startedAt + " · " + std::to_string(run.score) + "/" + std::to_string(run.maxScore),
      {38, theme::kText, TextAnchor::MiddleLeft, true});
  Image* readout = Panel(c, "Readout", At(1, 1, -30, -30, 420, 130), theme::kHudPanel, theme::kHudRadius);
  controls->speed = Label(readout->transform(), "Speed", At(0.5f, 1, 0, -8, 380, 70), "",
                          {52, theme::kText, TextAnchor::MiddleCenter, true});
  controls->state = Label(readout->transform(), "State", At(0.5f, 0, 0, 10, 380, 44), "",
                          {28, theme::kHudGear, TextAnchor::MiddleCenter, true});

  // The examiner's message at its time, where the course shows its faults.
  Image* message = Panel(c, "Message", At(0.5f, 1, 0, -190, 1100, 130), theme::kHudFault, 24);
  player->messagePanel = &message->gameObject();
  player->messageText = Label(message->transform(), "Text", At(0.5f, 1, 0, -8, 1060, 70), "",
                              {42, theme::kText, TextAnchor::MiddleCenter, true});
  player->detailText = Label(message->transform(), "Detail", At(0.5f, 0, 0, 8, 1060, 44), "",
                             {30, theme::kHudScore, TextAnchor::MiddleCenter, true});
  message->gameObject().SetActive(false);

  // Above the banner's place at the bottom of the screen.
  Image* bar = Panel(c, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {-60, 130}}, theme::kHudPanel, theme::kHudRadius);
  Transform& b = bar->transform();
  Ref<history::ReplayControls> ref(controls);
  Button* play = PanelButton(b, "Btn_Play", At(0, 0.5f, 20, 0, 110, 100), theme::kHudGreen, theme::kHudRadius);
  controls->playIcon = PictureBox(play->transform(), "Icon", At(0.5f, 0.5f, 0, 0, 64, 64), "ui_play");
  controls->playPicture = Art("ui_play");
  controls->pausePicture = Art("ui_pause");
  play->onClick.AddListener(ref, &history::ReplayControls::Click_Btn_Play);
  controls->clock =
      Label(b, "Clock", At(0, 0.5f, 145, 0, 230, 80), "", {34, theme::kText, TextAnchor::MiddleLeft, true});
  controls->scrubber = Scrubber(b, At(0, 0.5f, 400, 0, 620, 26));
  float x = 1060;
  for (int times : {1, 2, 4}) {
    Button* s = TextButton(b, "Btn_Speed" + std::to_string(times), At(0, 0.5f, x, 0, 110, 90),
                           std::to_string(times) + "x", {theme::kHudGrey, 36, theme::kText, theme::kHudRadius});
    s->onClick.AddListener(ref, &history::ReplayControls::Func_Click_Speed, times);
    controls->speedFaces.emplace_back(s->gameObject().GetComponent<Image>());
    x += 120;
  }
  TextButton(b, "Btn_Camera", At(1, 0.5f, -230, 0, 200, 90), "CAMERA",
             {theme::kHudBlue, 32, theme::kText, theme::kHudRadius})
      ->onClick.AddListener(ref, &history::ReplayControls::Click_Btn_Camera);
  TextButton(b, "Btn_Close", At(1, 0.5f, -20, 0, 190, 90), "ĐÓNG",
             {theme::kHudRed, 32, theme::kText, theme::kHudRadius})
      ->onClick.AddListener([] { ShowInterstitialThen([] { Engine::Get().LoadScene(scene::kMenu); }); });

  if (player->Load(run))
    player->Play();
  else
    Log("Replay: run " + std::to_string(run.id) + " has no recorded drive to play");
}

}  // namespace scenes
