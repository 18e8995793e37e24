// Every shader must also compile as GLSL ES 3.0, so that a phone build can use the same sources.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/GlShaders.hpp"

using namespace engine;

namespace {

// The shell's exit status tells whether the tool is on the path; the redirection keeps the probe
// out of the test output.
bool HaveValidator() { return std::system("command -v glslangValidator >/dev/null 2>&1") == 0; }

// Writes the source and runs the validator on it; returns its output when it fails.
std::string Validate(const std::filesystem::path& dir, const std::string& name, const std::string& source) {
    // The validator picks the shader stage from the file extension, so the name must end in .vert
    // or .frag.
    const auto file = dir / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the validator opens it.
    std::ofstream(file) << source;
    const auto log  = dir / (name + ".log");
    const int  code = std::system(("glslangValidator " + file.string() + " > " + log.string() + " 2>&1").c_str());
    // An empty result means success, so callers compare with "" and a failure prints the log
    // together with the source.
    if (code == 0) return {};
    std::ifstream in(log);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) + "\n" + source;
}

} // namespace

TEST(Shaders, EveryProgramCompilesAsGles300AndDesktop330) {
    if (!HaveValidator()) GTEST_SKIP() << "glslangValidator is not installed (Debian: glslang-tools)";
    const auto dir = std::filesystem::temp_directory_path() / ("shader-check-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    for (GlslDialect dialect : {GlslDialect::Es300, GlslDialect::Desktop330}) {
        const std::string tag = dialect == GlslDialect::Es300 ? "es" : "gl";
        const auto        all = GlShaders::All(dialect);
        // Without a lower bound, an empty list would skip the loop below and the test would pass
        // having compiled nothing.
        ASSERT_GE(all.size(), 5u);
        for (const auto& program : all) {
            EXPECT_EQ(Validate(dir, std::string(program.Name) + "_" + tag + ".vert", program.Vertex), "");
            EXPECT_EQ(Validate(dir, std::string(program.Name) + "_" + tag + ".frag", program.Fragment), "");
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(Shaders, VersionLineFollowsTheDialect) {
    // With a start position of 0, rfind can match only at the very beginning, so a result of 0
    // means the text starts with this line. GLSL wants the version before any other code.
    EXPECT_EQ(GlShaders::Get("mesh", GlslDialect::Es300).Vertex.rfind("#version 300 es\n", 0), 0u);
    EXPECT_EQ(GlShaders::Get("ui", GlslDialect::Desktop330).Fragment.rfind("#version 330 core\n", 0), 0u);
    EXPECT_THROW(GlShaders::Get("nope", GlslDialect::Es300), std::invalid_argument);
}
