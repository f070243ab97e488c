// The desktop's answers for the device: SDL opens addresses, the kernel's routes tell whether a
// network is there.
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Device.h"

namespace engine {

bool Device::SystemOpenUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("[Device] The system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool Device::SystemIsOnline() { return SystemHasNetworkRoute(); }

}  // namespace engine
