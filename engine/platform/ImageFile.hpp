#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// RGBA8 pixels, rows from the top.
struct ImagePixels {
    int                       Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Reading and writing image files (stb_image, stb_image_write): sprites and screenshots.
class ImageFile {
public:
    // PNG, JPEG, BMP or TGA. Throws std::runtime_error naming the file and the reason.
    static ImagePixels Load(const std::filesystem::path& path);
    // Creates the folder when needed. Throws std::runtime_error naming the file when it cannot be
    // written, std::invalid_argument when the pixels do not match the size.
    static void WritePng(const std::filesystem::path& path, const ImagePixels& image);
};

} // namespace engine
