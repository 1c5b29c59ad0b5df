#include "ads/UpdatePanel.h"

#include "ads/DataAPIController.h"
#include "platform/core/Application.h"

void UpdatePanel::Start() {
  AppInfor info = CurrentAppInfo();
  std::string link = Trimmed(AppInfor::Text(info.update_link));
  // The link comes from the server: OpenURL hands on only http, https and store addresses.
  if (btn_Update) btn_Update->onClick.AddListener([link] { eng::Application::OpenURL(link); });
  if (txt_tile) txt_tile->SetText(AppInfor::Text(info.update_tile));
  if (txt_infor) txt_infor->SetText(AppInfor::Text(info.update_message));
  if (txt_btnUpdate) txt_btnUpdate->SetText(AppInfor::Text(info.update_action));
}
