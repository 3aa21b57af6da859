/*
 * Builds a callback that asks SDL afresh on each call for the window's desktop position and size,
 * plus its X11 id where there is one.
 */
#include "platform/sdl/SdlClientWindow.h"

#include <SDL_syswm.h>

#include "platform/sdl/SdlContext.h"

namespace platform {

std::function<ClientWindow()> ClientWindowOf(std::shared_ptr<SdlContext> context) {
    // Held weakly, so the callback does not keep the window alive; once the context is gone it
    // returns a default ClientWindow.
    std::weak_ptr<SdlContext> weak = context;
    return [weak] {
        ClientWindow out;
        auto ctx = weak.lock();
        if (!ctx || !ctx->window()) return out;
        SDL_GetWindowPosition(ctx->window(), &out.x, &out.y);
        SDL_GetWindowSize(ctx->window(), &out.width, &out.height);
        SDL_SysWMinfo info;
        // SDL_GetWindowWMInfo needs the version filled in before the call.
        SDL_VERSION(&info.version);
#if defined(SDL_VIDEO_DRIVER_X11)
        if (SDL_GetWindowWMInfo(ctx->window(), &info) && info.subsystem == SDL_SYSWM_X11)
            out.x11Window = static_cast<std::uint64_t>(info.info.x11.window);
#endif
        return out;
    };
}

}  // namespace platform
