// The runner's core commands: scenes, time, UI input, preferences, game state, inspection.
#pragma once

#include <string>

namespace eng {
class GameObject;
}

namespace app {

struct ScriptContext;

void RegisterCoreCommands();

/// The object a command names by its path (inactive objects too); null with a message if none.
eng::GameObject* FindNamedObject(const std::string& path, std::string& error);

}  // namespace app
