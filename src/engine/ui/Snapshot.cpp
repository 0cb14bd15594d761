/*
 * Clears the window's default framebuffer, runs only the Overlay hooks over it, then reads the
 * pixels back and encodes them. The framebuffer binding, viewport, clear colour and pack alignment
 * stay as set here.
 */
#include "engine/ui/Snapshot.h"

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderHooks.h"

#include <GLES3/gl3.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <filesystem>
#include <vector>

namespace fm {

bool UiSnapshot::take(const std::string& pngPath, glm::vec4 background) {
    if (!Window::isOpen()) {
        log::error("no picture of the interface: no window is open");
        return false;
    }
    glm::ivec2 size = Window::size();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    FrameView view;
    view.viewport = size;
    RenderHooks::run(RenderStage::Overlay, view);
    std::vector<unsigned char> pixels(std::size_t(size.x) * size.y * 4);
    // Unpadded rows match the buffer's size and the size.x * 4 stride given to the writer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // With an error code the call does not throw for a folder it cannot make; the write below then
    // reports the failure.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(pngPath).parent_path(), ec);
    // OpenGL returns the bottom row first, while PNG stores the top row first.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(pngPath.c_str(), size.x, size.y, 4, pixels.data(), size.x * 4)) {
        log::error("{}: the picture could not be written", pngPath);
        return false;
    }
    return true;
}

} // namespace fm
