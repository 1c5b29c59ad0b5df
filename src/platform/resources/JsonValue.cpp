#include "platform/resources/JsonValue.h"

#include "platform/core/Log.h"

namespace eng::json_value_detail {

void LogWrongType(std::string_view key, const nlohmann::json& found) {
  Log("content: '" + std::string(key) + "' is " + found.type_name() +
      " where another type is expected; its default is used");
}

}  // namespace eng::json_value_detail
