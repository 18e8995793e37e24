#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Which GLSL the sources are prefixed for: desktop GL 3.3 core here, GLES 3.0 on phones (and for the
// shader check). The bodies are written once, in the subset both accept.
enum class GlslDialect { Desktop330, Es300 };

// The source of every shader program the renderer uses, kept in one place.
struct ShaderProgramSource {
    std::string_view Name;
    std::string      Vertex;
    std::string      Fragment;
};

class GlShaders {
public:
    static std::vector<ShaderProgramSource> All(GlslDialect dialect);
    // Throws std::invalid_argument for a name that is not one of All()'s.
    static ShaderProgramSource Get(std::string_view name, GlslDialect dialect);
};

} // namespace engine
