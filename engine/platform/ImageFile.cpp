/*
 * Converts between image files on disk and RGBA8 pixels in memory through stb, whose
 * implementation is compiled into this source file. Load and WritePng share no state, and both
 * report failure by throwing.
 */
#include "engine/platform/ImageFile.hpp"

// Static, so that other copies of stb in the link (ImGui's) never clash with these.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <stdexcept>
#include <string>

namespace engine {

ImagePixels ImageFile::Load(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand every file to RGBA; channels receives the file's own count and
    // is not used.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) throw std::runtime_error("cannot read the image " + path.string() + ": " + stbi_failure_reason());
    // Width is widened before multiplying so that the byte count is not computed in int.
    ImagePixels image{w, h, std::vector<std::uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(pixels);
    return image;
}

void ImageFile::WritePng(const std::filesystem::path& path, const ImagePixels& image) {
    if (image.Width <= 0 || image.Height <= 0 || image.Rgba.size() != static_cast<std::size_t>(image.Width) * image.Height * 4)
        throw std::invalid_argument("ImageFile: " + std::to_string(image.Rgba.size()) + " bytes are not an RGBA image of " +
                                    std::to_string(image.Width) + "x" + std::to_string(image.Height));
    if (path.has_parent_path()) {
        // The error code is ignored on purpose: if the folder is still missing, the write below
        // fails and throws.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (!stbi_write_png(path.string().c_str(), image.Width, image.Height, 4, image.Rgba.data(), image.Width * 4))
        throw std::runtime_error("cannot write the PNG file " + path.string());
}

} // namespace engine
